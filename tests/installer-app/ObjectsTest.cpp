/*
 * Checks the windows and controls that installer scripts create, by calling script functions and
 * built-ins one at a time and looking at the Qt widgets behind them. The fixture starts an
 * installer on kScript and stops its start timer, so script code runs only when a test calls it or
 * sets off an event. Tests find widgets by their script names in the object table and act on them
 * with clicks and signals. The script's handler appends the sender's name to a global text, so the
 * order of events can be compared as one string such as "zwei;eins;".
 */
#include "installer/script/RuntimeError.h"
#include "tests/installer-app/InstallerTestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

using installer::app::ObjectEntry;
using installer::app::ObjectKind;

namespace {

// Functions a test calls one by one on a prepared installer, without running main.
const QByteArray kScript = R"(
string log;

void alleArten() {
    createForm("f", 10, 10, 400, 300, "Formular");
    createProgressBar("pb", 5, 5, 100, 20, "f");
    createListBox("lb", 5, 30, 100, 60, "f");
    createButton("bt", 5, 100, 80, 25, "f", "Knopf", "merken");
    createHyperLink("hl", 5, 130, 80, 20, "f", "Link", "https://example.org/");
    createCheckbox("cb", 5, 150, 80, 20, "f", "Kasten", "merken");
    createRadiobutton("rb", 5, 170, 80, 20, "f", "Radio", "merken");
    createPanel("pn", 200, 5, 150, 100, "f", "Tafel");
    createImage("im", 5, 5, 40, 40, "pn", "merken");
    createLabel("la", 5, 195, 200, 40, "f", "Zeile 1\nZeile 2");
    createTextfield("tf", 200, 120, 150, 80, "f");
    createTextedit("te", true, 200, 210, 150, 22, "f", "merken");
}

void merken(string name) {
    log += name + ";";
}

void dreiKnoepfe() {
    createForm("f", 0, 0, 300, 100, "Knoepfe");
    createButton("eins", 0, 0, 50, 20, "f", "1", "merken");
    createButton("zwei", 60, 0, 50, 20, "f", "2", "merken");
    createButton("drei", 120, 0, 50, 20, "f", "3", "merken");
}

void textSetzen() {
    setCaption("te", "neu");
}

void zweiGleiche() {
    createForm("g", 0, 0, 300, 100, "G");
    createLabel("x", 0, 0, 50, 20, "g", "erstes");
    createLabel("x", 0, 30, 50, 20, "g", "zweites");
}

void fehlerhaft(string name) {
    int a;
    a = 1 / 0;
}

void knopfMitFehler() {
    createForm("f", 0, 0, 300, 100, "F");
    createButton("kaputt", 0, 0, 50, 20, "f", "x", "fehlerhaft");
}

void modal() {
    createForm("m", 0, 0, 300, 100, "Modal");
    createButton("ok", 0, 0, 50, 20, "m", "OK", "schliessen");
    showModal("m");
    log += "zurueck;";
}

void schliessen(string name) {
    log += name + ";";
    closeForm("m");
}

// setArraySize reaches global arrays only.
string eintraege[];

void liste() {
    createForm("f", 0, 0, 300, 200, "Liste");
    createListBox("lb", 0, 0, 100, 100, "f");
    setArraySize("eintraege", 3);
    eintraege[1] = "rot";
    eintraege[2] = "gruen";
    eintraege[3] = "blau";
    setListBoxArray("lb", eintraege);
}

string gewaehlt() {
    return getListBoxCurrentItem("lb");
}

// A read-me page: the text is printed before the page shows.
void liesmich() {
    int i;
    createForm("l", 0, 0, 400, 260, "Liesmich");
    createTextfield("hinweise", 10, 10, 380, 200, "l");
    for (i = 1; i <= 40; i++) {
        print("hinweise", "Zeile " + inttostr(i));
    }
}

// A log page: lines are printed while it shows.
void protokoll() {
    print("hinweise", "Nachtrag");
}
)";

class ObjectsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        form_ = startInstaller(dir_.path(), kScript);
        ASSERT_EQ(form_->state(), installer::app::InstallerWindow::State::Ready);
        // kScript has no main, and some tests run the event loop, in which the timer would
        // otherwise fire.
        form_->startTimer().stop();
    }

    // Drops the function's result, but a runtime error in the script still comes out as an
    // exception, which tests rely on.
    void call(const std::string& function,
              const std::vector<installer::script::ScriptValue>& args = {}) {
        form_->interpreter().callFunction(function, args);
    }
    void call(const std::string& function, const std::string& argument) {
        call(function, {installer::script::ScriptValue::ofText(argument)});
    }
    // Calls a built-in function directly, with its arguments in order.
    void builtin(const std::string& function, std::vector<installer::script::ScriptValue> args) {
        // The interpreter takes built-ins through the same call as script functions; the separate
        // name shows a reader which of the two is meant.
        form_->interpreter().callFunction(function, args);
    }
    installer::app::ObjectTable& objects() { return form_->scriptUi().objects(); }
    // Null for a name the table does not hold and for a widget of another type.
    template <typename Widget> Widget* widget(const std::string& name) {
        installer::app::ObjectEntry* entry = objects().find(name);
        return entry ? qobject_cast<Widget*>(entry->object.data()) : nullptr;
    }
    // Nothing clears this text during a test, so a later check repeats the entries of the earlier
    // ones.
    std::string log() { return form_->interpreter().readText(nullptr, "log"); }

    static installer::script::ScriptValue text(const std::string& value) {
        return installer::script::ScriptValue::ofText(value);
    }
    static installer::script::ScriptValue number(int32_t value) {
        return installer::script::ScriptValue::ofInt(value);
    }

    // The window is declared last and so destroyed first, while the recorder and the folder are
    // still there.
    QTemporaryDir dir_;
    MessageRecorder recorder_;
    std::unique_ptr<installer::app::InstallerWindow> form_;
};

} // namespace

TEST_F(ObjectsTest, EveryKindIsCreatedFoundAndFreedWithItsForm) {
    call("alleArten");
    const struct {
        const char* name;
        installer::app::ObjectKind kind;
        const char* className;
    } kinds[] = {
        {"f", installer::app::ObjectKind::Form, "installer::app::ScriptForm"},
        {"pb", installer::app::ObjectKind::ProgressBar, "QProgressBar"},
        {"lb", installer::app::ObjectKind::ListBox, "QListWidget"},
        {"bt", installer::app::ObjectKind::Button, "QPushButton"},
        {"hl", installer::app::ObjectKind::HyperLink, "widgets::LinkLabel"},
        {"cb", installer::app::ObjectKind::CheckBox, "QCheckBox"},
        {"rb", installer::app::ObjectKind::RadioButton, "QRadioButton"},
        {"pn", installer::app::ObjectKind::Panel, "installer::app::ScriptPanel"},
        {"im", installer::app::ObjectKind::Image, "installer::app::ScriptImage"},
        {"la", installer::app::ObjectKind::Label, "QLabel"},
        {"tf", installer::app::ObjectKind::Textfield, "QPlainTextEdit"},
        {"te", installer::app::ObjectKind::Textedit, "QLineEdit"},
    };
    // One form and eleven controls, matching the rows of the table above.
    ASSERT_EQ(objects().count(), 12);
    QWidget* form = objects().find("f")->object;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        installer::app::ObjectEntry* entry = objects().find(k.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->kind, k.kind);
        // className() names the exact class, where a qobject_cast would also accept a class
        // derived from it.
        EXPECT_STREQ(entry->object->metaObject()->className(), k.className);
        if (k.kind == installer::app::ObjectKind::Form) {
            EXPECT_TRUE(entry->object->isWindow());
            EXPECT_FALSE(entry->object->isVisibleTo(nullptr) && entry->object->isVisible());
        } else {
            // Asks for an ancestor, not the direct parent, because the image sits in the panel and
            // the panel in the form.
            EXPECT_TRUE(form->isAncestorOf(entry->object));
            // The form has not been shown, so isVisible() would be false for its controls. This
            // asks whether a control would appear together with the form.
            EXPECT_TRUE(entry->object->isVisibleTo(form));
        }
    }
    EXPECT_EQ(objects().find("bt")->handlerName, "merken");
    // createProgressBar takes no handler, and the entry then holds an empty name.
    EXPECT_EQ(objects().find("pb")->handlerName, "");
    EXPECT_EQ(objects().find("im")->object->parentWidget(), objects().find("pn")->object);
    EXPECT_EQ(form->windowTitle(), "Formular");
    EXPECT_EQ(form->size(), QSize(400, 300));
    // The raw string hands the script a backslash and an n; the interpreter turns them into a line
    // break when it reads the literal.
    EXPECT_EQ(widget<QLabel>("la")->text(), "Zeile 1\nZeile 2");
    EXPECT_EQ(widget<QLineEdit>("te")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(widget<QProgressBar>("pb")->maximum(), 100);

    // A QPointer turns null when its widget is deleted, which makes the deletion visible below.
    QPointer<QWidget> button = objects().find("bt")->object.data();
    builtin("freeObject", {text("f")});
    EXPECT_EQ(objects().count(), 0);
    // The table is emptied at once, but the widgets wait for a deferred delete. No event loop runs
    // here, so those events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(button.isNull());
}

TEST_F(ObjectsTest, FirstOfTwoSameNamesIsAddressedAndLaterEntriesMoveUp) {
    call("zweiGleiche");
    builtin("setCaption", {text("x"), text("geaendert")});
    ASSERT_EQ(objects().count(), 3);
    // Entries stand in the order of creation: 0 is the form, 1 the first "x" and 2 the second. The
    // caption went to entry 1 and left entry 2 alone.
    EXPECT_EQ(qobject_cast<QLabel*>(objects().entries()[1].object)->text(), "geaendert");
    EXPECT_EQ(qobject_cast<QLabel*>(objects().entries()[2].object)->text(), "zweites");

    call("dreiKnoepfe");
    // The table now holds seven entries, with "zwei" at 5 and "drei" at 6. Removing "zwei" moves
    // "drei" to 5, and the click below shows that its event still finds the right entry.
    builtin("freeObject", {text("zwei")});
    ASSERT_NE(objects().find("drei"), nullptr);
    EXPECT_EQ(objects().find("zwei"), nullptr);
    EXPECT_EQ(objects().find("drei")->handlerName, "merken");
    widget<QPushButton>("drei")->click();
    EXPECT_EQ(log(), "drei;");
}

TEST_F(ObjectsTest, OneHandlerServesSeveralButtonsWithTheirNames) {
    call("dreiKnoepfe");
    // All three buttons share one handler, which tells them apart by the name it receives. The
    // second "zwei" shows that a button can fire again.
    for (const char* name : {"zwei", "eins", "drei", "zwei"})
        widget<QPushButton>(name)->click();
    EXPECT_EQ(log(), "zwei;eins;drei;zwei;");
}

TEST_F(ObjectsTest, EventsOfEveryKindReachTheHandler) {
    call("alleArten");
    widget<QCheckBox>("cb")->click();
    widget<QRadioButton>("rb")->click();
    // The image has no click() of its own, so it gets a real mouse click.
    QTest::mouseClick(objects().find("im")->object, Qt::LeftButton);
    // A text set by the script and one set on the widget both count as a change, which is why "te"
    // appears twice in the log.
    call("textSetzen");
    widget<QLineEdit>("te")->setText("getippt");
    EXPECT_EQ(log(), "cb;rb;im;te;te;");

    // A label keeps a handler name but has no event that calls it.
    builtin("setClickHandler", {text("la"), text("merken")});
    EXPECT_EQ(objects().find("la")->handlerName, "merken");
    QTest::mouseClick(objects().find("la")->object, Qt::LeftButton);
    // An empty handler name or one that names no function does nothing.
    builtin("setClickHandler", {text("bt"), text("")});
    widget<QPushButton>("bt")->click();
    builtin("setClickHandler", {text("bt"), text("gibtEsNicht")});
    widget<QPushButton>("bt")->click();
    EXPECT_EQ(log(), "cb;rb;im;te;te;");
    // An unknown handler name is passed over silently, unlike a handler that runs into an error,
    // which raises a box.
    EXPECT_TRUE(recorder_.boxes().empty());
}

TEST_F(ObjectsTest, HandlerErrorIsShownAndTheProgramGoesOn) {
    call("knopfMitFehler");
    // The handler divides by zero. The exception must not leave the click, because it would then
    // pass through Qt's event code; it ends in a message box instead.
    widget<QPushButton>("kaputt")->click();
    ASSERT_EQ(recorder_.boxes().size(), 1u);
    EXPECT_EQ(recorder_.boxes()[0].caption, "Installer");
    EXPECT_EQ(recorder_.boxes()[0].icon, installer::script::MessageIcon::Error);
    // The second click reaches the handler again, so the error has not disconnected the button.
    widget<QPushButton>("kaputt")->click();
    EXPECT_EQ(recorder_.boxes().size(), 2u);
}

TEST_F(ObjectsTest, ShowModalWaitsUntilAHandlerClosesTheForm) {
    // Queued before the script call, which stays inside showModal until the form closes. The click
    // runs the handler that closes it.
    QTimer::singleShot(0, [this] {
        QWidget* form = objects().find("m")->object;
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), form);
        widget<QPushButton>("ok")->click();
    });
    call("modal");
    // The handler's entry comes before the one written after showModal, which proves that the
    // script waited.
    EXPECT_EQ(log(), "ok;zurueck;");
    // Closing hides the form but leaves it in the table, where it can still be found.
    EXPECT_FALSE(objects().find("m")->object->isVisible());
}

TEST_F(ObjectsTest, AlignDocksImagesAndPanelsInTheirParent) {
    // The panel starts at (20, 30) with 60 by 40 in a form of 300 by 200. Docking right gives x =
    // 300 - 60 = 240 and the full height; docking at the bottom gives y = 200 - 40 = 160 and the
    // full width. Values 6 and 0 leave it where it was.
    const struct {
        int align;
        QRect geometry;
    } cases[] = {
        {1, {0, 0, 300, 40}},  {2, {240, 0, 60, 200}}, {3, {0, 0, 60, 200}},
        {4, {0, 0, 300, 200}}, {5, {0, 160, 300, 40}}, {6, {20, 30, 60, 40}},
        {0, {20, 30, 60, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        builtin("createForm",
                {text("a"), number(0), number(0), number(300), number(200), text("")});
        builtin("createPanel",
                {text("p"), number(20), number(30), number(60), number(40), text("a"), text("")});
        builtin("setPanelBorders", {text("a"), installer::script::ScriptValue::ofBool(true)});
        builtin("setAlign", {text("p"), number(c.align)});
        EXPECT_EQ(objects().find("p")->object->geometry(), c.geometry);
        // Frees the panel along with the form. Otherwise the next round would find this round's
        // "p", since the first of two equal names is the one addressed.
        builtin("freeObject", {text("a")});
    }
    // Docked controls follow their parent's size; the constant alAll fills it.
    builtin("createForm", {text("a"), number(0), number(0), number(300), number(200), text("")});
    builtin("createImage",
            {text("i"), number(1), number(1), number(5), number(5), text("a"), text("")});
    // Reads the constant from the interpreter, so setAlign gets the value that a script writing
    // alAll would pass.
    form_->interpreter().callFunction(
        "setAlign", {text("i"), number(form_->interpreter().readInteger(nullptr, "alAll"))});
    QWidget* form = objects().find("a")->object;
    // Qt holds back resize events for a hidden widget, so the form is shown before its size
    // changes.
    form->show();
    form->setFixedSize(320, 240);
    EXPECT_EQ(objects().find("i")->object->geometry(), QRect(0, 0, 320, 240));
}

TEST_F(ObjectsTest, FontStyleIsComparedExactly) {
    builtin("createForm", {text("a"), number(0), number(0), number(300), number(200), text("")});
    builtin("createLabel",
            {text("l"), number(0), number(0), number(100), number(20), text("a"), text("Text")});
    QWidget* label = objects().find("l")->object;
    // The steps build on one another, since they act on the same label. A style that is not
    // spelled exactly leaves the font alone: "normal" and "Kursiv" keep it bold after "Bold", and
    // "Normal" ends that.
    const struct {
        const char* style;
        bool bold;
    } steps[] = {{"bold", false},  {"BOLD", false},  {"Bold", true},
                 {"normal", true}, {"Kursiv", true}, {"Normal", false}};
    for (const auto& s : steps) {
        builtin("setFontStyle", {text("l"), text(s.style)});
        EXPECT_EQ(label->font().bold(), s.bold) << s.style;
    }
}

TEST_F(ObjectsTest, CaptionsChecksProgressAndColours) {
    call("alleArten");
    // Here the text reaches the built-in directly, with backslash and n as two characters, and the
    // label shows them so. A line break comes from a script literal, not from setCaption.
    builtin("setCaption", {text("la"), text("a\\nb")});
    EXPECT_EQ(widget<QLabel>("la")->text(), "a\\nb");
    builtin("setCaption", {text("te"), text("Eingabe")});
    installer::script::ScriptValue caption =
        *form_->interpreter().callFunction("getCaption", {text("te")});
    EXPECT_EQ(caption.text.view(), "Eingabe");
    // The label has a caption, yet getCaption gives an empty text for it, while the edit field
    // above returns its content.
    EXPECT_EQ(form_->interpreter().callFunction("getCaption", {text("la")})->text.view(), "");

    builtin("setChecked", {text("cb"), installer::script::ScriptValue::ofBool(true)});
    EXPECT_TRUE(form_->interpreter().callFunction("isChecked", {text("cb")})->isTrue());
    // A button is not something to check, and asking gives false instead of an error.
    EXPECT_FALSE(form_->interpreter().callFunction("isChecked", {text("bt")})->isTrue());
    builtin("setEnabled", {text("bt"), installer::script::ScriptValue::ofBool(false)});
    EXPECT_FALSE(objects().find("bt")->object->isEnabled());
    builtin("setProgress", {text("pb"), number(42)});
    EXPECT_EQ(widget<QProgressBar>("pb")->value(), 42);
    // A QProgressBar ignores a value beyond its maximum and would stay at 42, so reaching 100
    // shows that the value is limited before it gets there.
    builtin("setProgress", {text("pb"), number(250)});
    EXPECT_EQ(widget<QProgressBar>("pb")->value(), 100);
    // The lowest byte is red: 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    builtin("setColor", {text("pn"), number(0x00336699)});
    EXPECT_EQ(objects().find("pn")->object->palette().color(QPalette::Window),
              QColor(0x99, 0x66, 0x33));
    builtin("print", {text("tf"), text("erste Zeile")});
    builtin("print", {text("tf"), text("zweite Zeile")});
    // Each print adds a line of its own, with no line break after the last.
    EXPECT_EQ(widget<QPlainTextEdit>("tf")->toPlainText(), "erste Zeile\nzweite Zeile");
}

TEST_F(ObjectsTest, WrongKindsAndParentsAreRuntimeErrors) {
    call("alleArten");
    // These calls name objects that exist but are of the wrong kind, a picture file that is
    // missing, or a parent that cannot hold controls. They raise an error, unlike the unknown
    // names further down.
    const std::pair<const char*, std::vector<installer::script::ScriptValue>> calls[] = {
        {"showModal", {text("bt")}},
        {"closeForm", {text("la")}},
        {"print", {text("la"), text("x")}},
        {"setImage", {text("la"), text("/gibt/es/nicht.bmp")}},
        {"setImage", {text("im"), text("/gibt/es/nicht.bmp")}},
        {"createButton",
         {text("neu"), number(0), number(0), number(1), number(1), text("bt"), text(""), text("")}},
    };
    for (const auto& [function, args] : calls) {
        SCOPED_TRACE(function);
        EXPECT_THROW(form_->interpreter().callFunction(function, args),
                     installer::script::ScriptRuntimeError);
    }
    // A creation that fails leaves no entry behind in the table.
    EXPECT_EQ(objects().find("neu"), nullptr);
    // Names no object has are passed over.
    builtin("showModal", {text("niemand")});
    builtin("setCaption", {text("niemand"), text("x")});
}

TEST_F(ObjectsTest, ListBoxTakesAnArrayAndReportsTheSelection) {
    call("liste");
    auto* list = widget<QListWidget>("lb");
    ASSERT_EQ(list->count(), 3);
    // List rows count from 0 and the script's array from 1, so eintraege[3] is row 2.
    EXPECT_EQ(list->item(2)->text(), "blau");
    // With no row selected, asking for the current item is a runtime error and not an empty text.
    EXPECT_THROW(call("gewaehlt"), installer::script::ScriptRuntimeError);
    // Row 1 holds eintraege[2], which is "gruen".
    list->setCurrentRow(1);
    EXPECT_EQ(form_->interpreter().callFunction("gewaehlt")->text.view(), "gruen");

    // createListBox takes no handler, so the first double click goes nowhere. After one is set,
    // the handler receives the name of the list, not the text of the item.
    emit list->itemDoubleClicked(list->item(1));
    EXPECT_EQ(log(), "");
    builtin("setDoubleClickHandler", {text("lb"), text("merken")});
    emit list->itemDoubleClicked(list->item(1));
    EXPECT_EQ(log(), "lb;");
}

TEST_F(ObjectsTest, PictureFromThePackageByItsId) {
    // Unequal sides make the picture easy to recognise and would show width and height being
    // swapped.
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    // Starts a new installer, because SetUp's package has no pictures. The other file comes first,
    // so the picture has to be found by its id and not by its place.
    form_ = startInstaller(dir_.path(), kScript, {{"andere", "x"}, {"logo", bmp}});
    call("alleArten");
    // Ids are compared with their case: "LOGO" finds nothing, raises no error and leaves the image
    // empty.
    builtin("setPictureFromXML", {text("im"), text("LOGO")});
    EXPECT_TRUE(widget<QLabel>("im")->pixmap().isNull());
    builtin("setPictureFromXML", {text("im"), text("logo")});
    EXPECT_EQ(widget<QLabel>("im")->pixmap().size(), QSize(7, 5));
}

TEST_F(ObjectsTest, TableHoldsAThousandObjects) {
    builtin("createForm", {text("a"), number(0), number(0), number(300), number(200), text("")});
    // Counts from 1 because the form already takes one place: one form and kCapacity - 1 labels
    // fill the table exactly, and one more label is an error.
    for (int i = 1; i < installer::app::ObjectTable::kCapacity; ++i)
        builtin("createLabel", {text("l" + std::to_string(i)), number(0), number(0), number(1),
                                number(1), text("a"), text("")});
    EXPECT_EQ(objects().count(), installer::app::ObjectTable::kCapacity);
    EXPECT_THROW(builtin("createLabel", {text("zuviel"), number(0), number(0), number(1), number(1),
                                         text("a"), text("")}),
                 installer::script::ScriptRuntimeError);
    // Freeing the form removes its labels from the table too, so a full table can be used again.
    builtin("freeObject", {text("a")});
    EXPECT_EQ(objects().count(), 0);
}

// Read-me text opens at its first line and the wheel scrolls it; a log printed while its page
// shows follows the newest line.
TEST_F(ObjectsTest, TextfieldOpensAtTheTopAndScrollsWithTheWheel) {
    call("liesmich");
    QWidget* page = objects().find("l")->object;
    auto* field = widget<QPlainTextEdit>("hinweise");
    page->show();
    // The scroll range depends on the final layout, so the bar is read only after the page is on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page));
    QScrollBar* bar = field->verticalScrollBar();
    // If the forty lines fitted into the field, a value of 0 would say nothing about where the
    // text opens.
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    // The text found at the top left corner of the field is the first visible line.
    EXPECT_EQ(field->cursorForPosition(QPoint(2, 2)).block().text().toStdString(), "Zeile 1");

    const QPoint inside = field->viewport()->rect().center();
    // A turn of -120 is one notch of an ordinary wheel towards the user, which scrolls down. It
    // goes to the viewport, the part of a scrolling widget that receives wheel events.
    QWheelEvent wheel(inside, field->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    const int top = bar->value();
    QApplication::sendEvent(field->viewport(), &wheel);
    EXPECT_GT(bar->value(), top);

    // The view starts from the bottom, as on a log page. The new line must raise the maximum, and
    // the bar must move along to the new end.
    bar->setValue(bar->maximum());
    const int end = bar->maximum();
    call("protokoll");
    EXPECT_GT(bar->maximum(), end);
    EXPECT_EQ(bar->value(), bar->maximum());
    // Saves a picture of the page just when the environment names a folder for it; otherwise this
    // step is skipped.
    if (const QString folder = qEnvironmentVariable("ZORBEL_SCREENSHOT_DIR"); !folder.isEmpty()) {
        EXPECT_TRUE(page->grab().save(folder + "/installer-textfield.png"));
    }
}
