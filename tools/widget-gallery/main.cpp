// Renders every control of the widget set in its main states into one PNG, offscreen.

#include "tools/widget-gallery/GalleryPictures.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/LampSwitch.h"
#include "widgets/LineEdit.h"
#include "widgets/LinkLabel.h"
#include "widgets/MessageBoxIcon.h"
#include "widgets/SevenSegmentDisplay.h"
#include "widgets/TexturedPanel.h"
#include "widgets/ToolStripButton.h"
#include "widgets/VerticalTitle.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEnterEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <cstdio>

namespace {

const QColor kButtonGreen(0x00, 0xD0, 0x00);
const QColor kButtonRed(0xFF, 0x00, 0x00);
const QColor kButtonYellow(0xFF, 0xFF, 0x00);

// Returned without a parent; the layout that item() puts it in hands it to the box.
QLabel* note(const QString& text) {
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setPointSize(7);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: #5a5a5a;"));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

// One control with a small note below it.
QWidget* item(QWidget* control, const QString& text) {
    // The layout is created on the box, so both addWidget() calls make the box the parent of what
    // they add. The caller passes the control without a parent and only has to put the box into a
    // layout of the page.
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(3);
    // With an alignment the control keeps its own size instead of filling the cell, and it rests
    // on the bottom edge, close to its note, when a taller neighbour stretches the row.
    layout->addWidget(control, 0, Qt::AlignHCenter | Qt::AlignBottom);
    layout->addWidget(note(text));
    return box;
}

// Adds a heading and an empty row to the page. The row already belongs to the page's layout when
// it is returned, so widgets added to it become children of the canvas at once.
QHBoxLayout* section(QVBoxLayout* page, const QString& title) {
    auto* heading = new QLabel(title);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSize(10);
    heading->setFont(font);
    heading->setStyleSheet(QStringLiteral("color: #303848; border-bottom: 1px solid #b8bcc8;"));
    page->addSpacing(6);
    page->addWidget(heading);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    page->addLayout(row);
    return row;
}

void addLamps(QVBoxLayout* page) {
    QHBoxLayout* row = section(page, QStringLiteral("LampSwitch — lamp switches"));
    const widgets::LampSwitch::Colour colours[] = {
        widgets::LampSwitch::Colour::Red, widgets::LampSwitch::Colour::Green,
        widgets::LampSwitch::Colour::Yellow, widgets::LampSwitch::Colour::Blue};
    // Runs parallel to colours: the loop uses one index for both, so a new colour needs its name
    // at the same position and a higher loop bound.
    const char* names[] = {"red", "green", "yellow", "blue"};
    for (int i = 0; i < 4; ++i) {
        for (const bool on : {true, false}) {
            auto* lamp = new widgets::LampSwitch;
            lamp->setColour(colours[i]);
            lamp->setOn(on);
            lamp->setFixedSize(widgets::LampSwitch::kDefaultSize,
                               widgets::LampSwitch::kDefaultSize);
            row->addWidget(item(lamp, QStringLiteral("%1, %2").arg(names[i], on ? "on" : "off")));
        }
    }
    auto* large = new widgets::LampSwitch;
    // The size has to come before the glow, because setGlowSize() limits the radius to a quarter
    // of the current width: 34 / 4 gives 8, while at the default 17 pixels the same call would
    // store 4.
    large->setFixedSize(34, 34);
    large->setGlowSize(8);
    large->setColour(widgets::LampSwitch::Colour::Green);
    large->setOn(true);
    row->addWidget(item(large, QStringLiteral("34 px, glow size 8")));
    // The stretch takes the spare width, so the items stay packed at the left; each section ends
    // its row this way.
    row->addStretch();
}

void addSevenSegments(QVBoxLayout* page) {
    QHBoxLayout* row = section(page, QStringLiteral("SevenSegmentDisplay — four digits"));
    // The values cover zero, a single digit, a negative number and a number that fills all four
    // places, each in another colour.
    const struct {
        int value;
        widgets::SevenSegmentDisplay::DigitColour colour;
    } displays[] = {{0, widgets::SevenSegmentDisplay::DigitColour::Green},
                    {7, widgets::SevenSegmentDisplay::DigitColour::Yellow},
                    {-5, widgets::SevenSegmentDisplay::DigitColour::Red},
                    {1234, widgets::SevenSegmentDisplay::DigitColour::Blue}};
    for (const auto& shown : displays) {
        auto* display = new widgets::SevenSegmentDisplay;
        display->setDigitCount(4);
        display->setValue(shown.value);
        display->setDigitColour(shown.colour);
        row->addWidget(item(display, QStringLiteral("value %1").arg(shown.value)));
    }
    auto* small = new widgets::SevenSegmentDisplay;
    small->setDigitCount(4);
    small->setScale(0.3f);
    small->setValue(42);
    // The size in the note is fixed text; it has to be edited by hand when the scale or the digit
    // count changes.
    row->addWidget(item(small, QStringLiteral("scale 0.3: 86 × 34")));
    row->addStretch();
}

void addStripsAndPanels(QVBoxLayout* page) {
    QHBoxLayout* row = section(page, QStringLiteral("VerticalTitle and TexturedPanel"));
    const struct {
        widgets::VerticalTitle::Style style;
        bool gradient;
        QColor colour;
        const char* text;
    } strips[] = {
        {widgets::VerticalTitle::Style::Bottom, true, QColor(0x80, 0x80, 0x80), "bottom, gradient"},
        {widgets::VerticalTitle::Style::Center, true, QColor(0x30, 0x60, 0xB0),
         "centre, blue background"},
        {widgets::VerticalTitle::Style::Top, false, QColor(0x80, 0x80, 0x80), "top, no gradient"}};
    for (const auto& shown : strips) {
        auto* strip = new widgets::VerticalTitle;
        strip->setCaption(QStringLiteral(" Titel"));
        strip->setStyle(shown.style);
        strip->setGradient(shown.gradient);
        strip->setBackgroundColour(shown.colour);
        // Only the height is fixed, to the 150 pixels of the panels beside the strips, so the row
        // lines up; the width is left to the control.
        strip->setFixedHeight(150);
        row->addWidget(item(strip, QString::fromUtf8(shown.text)));
    }

    auto* plain = new widgets::TexturedPanel;
    plain->setFixedSize(180, 150);
    plain->setTexture(widgetgallery::stoneTexture());
    plain->setCaption(QStringLiteral("Texturpanel"));
    plain->setFontColour(Qt::white);
    row->addWidget(item(plain, QStringLiteral("tiled picture with caption")));

    // Same size and texture as the plain panel, so the two can be compared for the effect of the
    // border.
    auto* framed = new widgets::TexturedPanel;
    framed->setFixedSize(180, 150);
    framed->setTexture(widgetgallery::stoneTexture());
    framed->setBorder(true);
    framed->setBorderWidth(4);
    framed->setBorderColour(QColor(0xFF, 0xD0, 0x40));
    row->addWidget(item(framed, QStringLiteral("4 px border")));
    row->addStretch();
}

void addToolStrip(QVBoxLayout* page) {
    QHBoxLayout* row = section(page, QStringLiteral("ToolStripButton — tool strip"));
    auto* strip = new widgets::TexturedPanel;
    strip->setFixedSize(420, 66);
    // height() is read after setFixedSize(), so the gradient is requested for 67 pixels, one more
    // than the strip's 66.
    strip->setTexture(widgetgallery::stripGradient(strip->height() + 1));
    const struct {
        QPixmap picture;
        const char* first;
        const char* second;
        bool hover;
        bool enabled;
    } buttons[] = {{widgetgallery::dieIcon(), "Neues", "Spiel", false, true},
                   {widgetgallery::diskIcon(), "Spiel", "speichern", true, true},
                   {widgetgallery::cupIcon(), "Besten-", "liste", false, true},
                   {widgetgallery::dieIcon(), "Spiel", "abbrechen", false, false}};
    // The buttons are placed by hand, without a layout: 6 pixels from the left edge, then 8 pixels
    // apart. The strip stays 420 pixels wide, so further buttons need a larger fixed size above.
    int x = 6;
    for (const auto& shown : buttons) {
        auto* button = new widgets::ToolStripButton;
        QFont font = button->font();
        font.setPointSize(7);
        button->setFont(font);
        button->setHoverPicture(shown.picture);
        // The idle picture is derived from the coloured one, so a table row needs only one
        // picture.
        button->setIdlePicture(widgetgallery::greyed(shown.picture));
        button->setCaption1(QString::fromUtf8(shown.first));
        button->setCaption2(QString::fromUtf8(shown.second));
        // The only call here that ties the button to the strip: the constructor gets no parent and
        // no layout takes the button in.
        button->setPanel(strip);
        button->setEnabled(shown.enabled);
        // Set directly, so the hovered look does not depend on where the pointer is.
        button->setHovered(shown.hover);
        button->move(x, (strip->height() - button->height()) / 2);
        // The width is read after font, pictures and captions are set, so a change of size they
        // cause is counted. A first button 60 pixels wide would put the second at 6 + 60 + 8 = 74.
        x += button->width() + 8;
    }
    row->addWidget(item(strip, QStringLiteral("idle, hovered (framed), idle, disabled")));
    row->addStretch();
}

// Returned without a parent; callers pass it on to item(), whose box takes it over.
widgets::Button* capsule(const QString& caption, const QColor& colour) {
    auto* button = new widgets::Button(caption);
    button->setColour(colour);
    button->setFixedSize(widgets::Button::kDefaultSize);
    return button;
}

void addButtons(QVBoxLayout* page) {
    QHBoxLayout* row = section(page, QStringLiteral("Button — dialog buttons"));
    const struct {
        const char* caption;
        QColor colour;
    } faces[] = {{"&Starten!", kButtonGreen}, {"Abbruch", kButtonRed}, {"&Hilfe", kButtonYellow}};
    // A widget shows one state at a time and the page is captured once, so each state gets a
    // button of its own, stacked in one column per colour.
    for (const auto& face : faces) {
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        const QString caption = QString::fromUtf8(face.caption);
        column->addWidget(item(capsule(caption, face.colour), QStringLiteral("enabled")));
        auto* pressed = capsule(caption, face.colour);
        // setDown() gives the pressed look without emitting pressed() or clicked().
        pressed->setDown(true);
        column->addWidget(item(pressed, QStringLiteral("pressed")));
        auto* disabled = capsule(caption, face.colour);
        disabled->setEnabled(false);
        column->addWidget(item(disabled, QStringLiteral("disabled")));
        // The column has no parent until this call, which also makes the canvas the parent of the
        // items collected in it.
        row->addLayout(column);
    }
    auto* column = new QVBoxLayout;
    auto* shadow = capsule(QStringLiteral("Weiter..."), kButtonGreen);
    shadow->setShadow(true);
    column->addWidget(item(shadow, QStringLiteral("shadow")));
    auto* focused = capsule(QStringLiteral("Schließen"), kButtonGreen);
    // main() looks the button up by this name to give it the focus, so both places must use the
    // same text.
    focused->setObjectName(QStringLiteral("focused"));
    column->addWidget(item(focused, QStringLiteral("focused")));
    auto* shadowOff = capsule(QStringLiteral("Weiter..."), kButtonGreen);
    shadowOff->setShadow(true);
    shadowOff->setEnabled(false);
    column->addWidget(item(shadowOff, QStringLiteral("shadow, disabled")));
    row->addLayout(column);
    row->addStretch();
}

// Hands the line edit back through `edit`, because main() can enter its text only after the canvas
// is shown. The widget tree owns it; the caller must not delete it.
void addInputs(QVBoxLayout* page, widgets::LineEdit*& edit) {
    QHBoxLayout* row = section(page, QStringLiteral("CheckBox, LineEdit and LinkLabel"));
    auto* boxes = new QVBoxLayout;
    boxes->setSpacing(2);
    const struct {
        const char* caption;
        bool checked;
        bool enabled;
    } states[] = {{"Soundeffekte abspielen", true, true},
                  {"Animation anzeigen", false, true},
                  {"disabled, checked", true, false},
                  {"disabled, unchecked", false, false}};
    for (const auto& state : states) {
        auto* box = new widgets::CheckBox(QString::fromUtf8(state.caption));
        box->setChecked(state.checked);
        box->setEnabled(state.enabled);
        // These boxes go into the column without item(), so the fixed size is what keeps the
        // layout from stretching them. The hint is read once the caption is set.
        box->setFixedSize(box->sizeHint());
        boxes->addWidget(box);
    }
    row->addLayout(boxes);

    edit = new widgets::LineEdit;
    edit->setFixedWidth(150);
    // All five names stay in the list: "Anna" and "anna" differ in case, and only exact duplicates
    // are dropped.
    edit->completions().addAll({QStringLiteral("Anna"), QStringLiteral("anna"),
                                QStringLiteral("Bernd"), QStringLiteral("Clara"),
                                QStringLiteral("Claudia")});
    auto* editBox = item(edit, QStringLiteral("completion hint above the field"));
    // Replaces the top margin of 2 from item() with 30 pixels, room for the hint that appears
    // above the field.
    editBox->layout()->setContentsMargins(4, 30, 4, 2);
    row->addWidget(editBox);

    auto* links = new QVBoxLayout;
    links->addWidget(item(new widgets::LinkLabel(QStringLiteral("www.zorbel.example"),
                                                 QStringLiteral("https://zorbel.example")),
                          QStringLiteral("Link")));
    auto* hovered = new widgets::LinkLabel(QStringLiteral("www.zorbel.example"),
                                           QStringLiteral("https://zorbel.example"));
    // A made-up enter event puts the link into its hovered state without a pointer. It can live on
    // the stack because sendEvent() delivers it before returning.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(hovered, &enter);
    links->addWidget(item(hovered, QStringLiteral("hovered: italic")));
    row->addLayout(links);
    row->addStretch();
}

void addMessageBoxIcons(QVBoxLayout* page) {
    QHBoxLayout* row = section(page, QStringLiteral("MessageBoxIcon — message box icons"));
    const struct {
        QMessageBox::Icon icon;
        const char* name;
    } icons[] = {{QMessageBox::Information, "information"},
                 {QMessageBox::Question, "question"},
                 {QMessageBox::Warning, "warning"},
                 {QMessageBox::Critical, "error"}};
    for (const auto& shown : icons) {
        auto* label = new QLabel;
        // The icon is requested for the label's pixel ratio, so it suits high-density screens too.
        label->setPixmap(widgets::messageBoxIcon(shown.icon, label->devicePixelRatioF()));
        row->addWidget(item(label, QString::fromLatin1(shown.name)));
    }
    row->addStretch();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders every control of the widget set in its main states."));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("OUTPUT.png"),
        QStringLiteral("The picture to write (widget-gallery.png); its folder must exist."));
    // Ends the program itself for the help option and for unknown options, so the code below deals
    // with positional arguments only.
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    // showHelp() does not return: it prints the usage and exits with code 2.
    if (arguments.size() > 1)
        parser.showHelp(2);
    const QString target = arguments.value(0, QStringLiteral("widget-gallery.png"));
    // Checked before anything is drawn, so a wrong path is reported early. For "out/a.png" the
    // folder "out" under the working directory must exist; it is not created.
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir()) {
        std::fprintf(stderr, "widget-gallery: the folder of %s does not exist\n",
                     qPrintable(target));
        return 1;
    }

    // Declared after the application object, so it is destroyed first, together with the child
    // widgets it owns.
    QWidget canvas;
    canvas.setObjectName(QStringLiteral("gallery"));
    canvas.setAutoFillBackground(true);
    QPalette colours = canvas.palette();
    colours.setColor(QPalette::Window, QColor(0xEC, 0xEC, 0xE8));
    canvas.setPalette(colours);

    auto* title = new widgets::VerticalTitle(&canvas);
    title->setCaption(QStringLiteral(" Widget gallery"));

    auto* page = new QVBoxLayout(&canvas);
    // The title is a child of the canvas but not part of the layout, so the left margin keeps the
    // sections clear of it: a title 24 pixels wide gives a margin of 40. Its width is read after
    // the caption is set.
    page->setContentsMargins(title->width() + 16, 8, 16, 14);
    page->setSpacing(4);
    widgets::LineEdit* edit = nullptr;
    addLamps(page);
    addSevenSegments(page);
    addStripsAndPanels(page);
    addToolStrip(page);
    addButtons(page);
    addInputs(page, edit);
    addMessageBoxIcons(page);

    // The order matters from here on: show the canvas, set the focus, let the pending events run,
    // and only then enter the text.
    canvas.show();
    if (auto* focused = canvas.findChild<widgets::Button*>(QStringLiteral("focused")))
        focused->setFocus();
    QApplication::processEvents();
    // For "cl" CompletionList::find() first looks at index 2 of the sorted names, "Bernd", moves
    // right and stops at index 3, "Clara".
    edit->setText(QStringLiteral("cl"));
    // Lets events posted by the text change run before the picture is taken.
    QApplication::processEvents();

    // grab() paints the canvas with its child widgets, not other windows. save() picks the format
    // from the suffix of the target, so an unknown suffix ends here just like a failed write.
    if (!canvas.grab().save(target)) {
        std::fprintf(stderr, "widget-gallery: cannot write %s\n", qPrintable(target));
        return 1;
    }
    std::printf("widget-gallery: wrote %s\n", qPrintable(target));
    return 0;
}
