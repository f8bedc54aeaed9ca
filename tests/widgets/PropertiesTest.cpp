/*
 * Checks the properties of the controls as a group: their starting values, accepted ranges,
 * reactions to the mouse and repainting. The first tests build controls directly and read or click
 * them, and some render a control to compare single pixels. The last test is driven by a table:
 * each row knows how to create one control and how to change one property, and a shared loop shows
 * the control, applies the change and expects a repaint.
 */
#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/LampSwitch.h"
#include "widgets/LineEdit.h"
#include "widgets/LinkLabel.h"
#include "widgets/SevenSegmentDisplay.h"
#include "widgets/TexturedPanel.h"
#include "widgets/ToolStripButton.h"
#include "widgets/VerticalTitle.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// Nothing is set before the checks, so each value comes from construction alone. A changed default
// has to be changed here as well.
TEST(WidgetDefaults, EveryControlStartsWithItsDocumentedValues) {
    widgets::LampSwitch lamp;
    EXPECT_FALSE(lamp.isOn());
    EXPECT_EQ(lamp.colour(), widgets::LampSwitch::Colour::Red);
    EXPECT_EQ(lamp.glowSize(), 4);
    EXPECT_EQ(lamp.groupId(), 0);
    EXPECT_EQ(lamp.mode(), widgets::LampSwitch::Mode::Normal);

    widgets::SevenSegmentDisplay display;
    EXPECT_EQ(display.value(), 0);
    EXPECT_EQ(display.digitCount(), 2);
    EXPECT_FLOAT_EQ(display.scale(), 0.5f);
    EXPECT_TRUE(display.suppressLeadingZero());
    EXPECT_EQ(display.digitColour(), widgets::SevenSegmentDisplay::DigitColour::Green);

    widgets::VerticalTitle strip;
    // QFont::family() returns the name that was asked for, not the font found on the machine, so
    // the check also holds where the font is not installed.
    EXPECT_EQ(strip.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(strip.font().pointSize(), 24);
    EXPECT_EQ(strip.fontColour(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(strip.backgroundColour(), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(strip.style(), widgets::VerticalTitle::Style::Bottom);
    EXPECT_TRUE(strip.hasGradient());

    widgets::TexturedPanel panel;
    EXPECT_TRUE(panel.texture().isNull());
    EXPECT_FALSE(panel.hasBorder());
    EXPECT_EQ(panel.borderWidth(), 1);

    widgets::ToolStripButton tool;
    EXPECT_TRUE(tool.isEnabled());
    EXPECT_FALSE(tool.isHovered());
    EXPECT_EQ(tool.panel(), nullptr);

    widgets::Button button;
    EXPECT_EQ(button.size(), QSize(120, 22));
    EXPECT_EQ(button.font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(button.font().pointSize(), 9);
    EXPECT_EQ(button.fontColour(), QColor(Qt::black));
    EXPECT_EQ(button.colour(), QColor(Qt::red));
    EXPECT_FALSE(button.hasShadow());
    EXPECT_FALSE(button.isDefault());
    EXPECT_FALSE(button.isCancel());
    // The policy is a set of bits, so this also accepts policies that allow focus by click in
    // addition to Tab.
    EXPECT_TRUE(button.focusPolicy() & Qt::TabFocus);

    widgets::CheckBox box;
    EXPECT_EQ(box.size(), QSize(97, 17));
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(box.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(box.font().pointSize(), 8);
    EXPECT_EQ(box.fontColour(), QColor(Qt::black));

    widgets::LineEdit edit;
    EXPECT_EQ(edit.style(), widgets::LineEdit::Style::Hint);
    EXPECT_EQ(edit.hintIndex(), -1);
    EXPECT_TRUE(edit.completions().isEmpty());
}

TEST(WidgetRanges, BorderWidthOutsideOneToThirtyBecomesOne) {
    widgets::TexturedPanel panel;
    // A width outside the range is not moved to the nearest limit: 31 becomes 1, not 30. Both
    // limits, 1 and 30, are kept as they are.
    const struct {
        int set;
        int kept;
    } cases[] = {{30, 30}, {5, 5}, {31, 1}, {0, 1}, {-4, 1}, {1, 1}};
    for (const auto& c : cases) {
        panel.setBorderWidth(c.set);
        EXPECT_EQ(panel.borderWidth(), c.kept) << c.set;
    }
}

TEST(CheckBoxTest, LeftPressTogglesAndReports) {
    widgets::CheckBox box(QStringLiteral("Sound"));
    QSignalSpy changes(&box, &widgets::CheckBox::changed);
    QSignalSpy clicks(&box, &widgets::CheckBox::clicked);
    // Just the press is sent, with no release, because the box toggles as soon as the button goes
    // down.
    QTest::mousePress(&box, Qt::LeftButton);
    EXPECT_TRUE(box.isChecked());
    // Unlike a lamp switch, the box ignores the right button.
    QTest::mousePress(&box, Qt::RightButton);
    EXPECT_TRUE(box.isChecked());
    QTest::mousePress(&box, Qt::LeftButton);
    EXPECT_FALSE(box.isChecked());
    // Three presses were sent, but the right one reports nothing, which leaves two of each signal.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(clicks.count(), 2);

    // A disabled box must keep its state under a left press.
    box.setEnabled(false);
    QTest::mousePress(&box, Qt::LeftButton);
    EXPECT_FALSE(box.isChecked());
}

TEST(ToolStripButtonTest, SizesItselfToPictureAndCaptions) {
    widgets::ToolStripButton tool;
    QPixmap picture(32, 24);
    picture.fill(Qt::red);
    tool.setHoverPicture(picture);
    const QFontMetrics metrics = tool.fontMetrics();
    // The picture is surrounded by 12 extra pixels in width and 10 in height, so 32 x 24 gives 44
    // x 34 while there are no captions.
    EXPECT_EQ(tool.size(), QSize(32 + 12, 24 + 10));
    tool.setCaption1(QStringLiteral("Neues"));
    tool.setCaption2(QStringLiteral("Spiel abbrechen/Beenden"));
    // The width follows the widest of the picture and the captions. It is computed from the font
    // metrics, because text widths differ with the installed fonts.
    const int widest =
        std::max(32, metrics.horizontalAdvance(QStringLiteral("Spiel abbrechen/Beenden")));
    // Each caption adds one line of text to the height, hence twice the font height.
    EXPECT_EQ(tool.size(), QSize(widest + 12, 24 + 2 * metrics.height() + 10));
}

TEST(ToolStripButtonTest, HoverShowsTheFrameAndTheHoverPicture) {
    widgets::ToolStripButton tool;
    QPixmap hover(20, 20);
    hover.fill(Qt::blue);
    QPixmap idle(20, 20);
    idle.fill(Qt::darkGray);
    tool.setHoverPicture(hover);
    tool.setIdlePicture(idle);
    // The 10 is half the height of the 20-pixel picture, so the point lies well inside it and away
    // from its edges.
    const QPoint pictureCentre(tool.width() / 2, 7 + 10);

    EXPECT_EQ(pixel(render(tool), pictureCentre.x(), pictureCentre.y()), QColor(Qt::darkGray));
    sendEnter(&tool);
    EXPECT_TRUE(tool.isHovered());
    const QImage hovered = render(tool);
    // Sampled two pixels further right and down than the idle picture, which is still inside the
    // hover picture.
    EXPECT_EQ(pixel(hovered, pictureCentre.x() + 2, pictureCentre.y() + 2), QColor(Qt::blue));
    EXPECT_EQ(pixel(hovered, tool.width() / 2, 0), QColor(Qt::black)); // the outer frame
    sendLeave(&tool);
    EXPECT_FALSE(tool.isHovered());
}

TEST(ToolStripButtonTest, WhiteInThePictureIsTransparent) {
    widgets::ToolStripButton tool;
    QPixmap picture(20, 20);
    picture.fill(Qt::white);
    tool.setHoverPicture(picture);
    // A white picture leaves the rendered pixel fully transparent, so that whatever lies behind
    // the button can show through.
    EXPECT_EQ(pixel(render(tool), tool.width() / 2, 12).alpha(), 0);
}

TEST(ToolStripButtonTest, ClicksOnlyWhileEnabled) {
    widgets::ToolStripButton tool;
    QSignalSpy clicks(&tool, &widgets::ToolStripButton::clicked);
    QTest::mouseClick(&tool, Qt::LeftButton);
    tool.setEnabled(false);
    QTest::mouseClick(&tool, Qt::LeftButton);
    // Just the first click counts; the second reaches a disabled button.
    EXPECT_EQ(clicks.count(), 1);
}

TEST(ToolStripButtonTest, SitsOnItsPanel) {
    widgets::TexturedPanel strip;
    // Declared after the panel so that it is destroyed first. setPanel makes the panel its parent,
    // and a parent still holding it would try to delete this local object.
    widgets::ToolStripButton tool;
    tool.setPanel(&strip);
    EXPECT_EQ(tool.parentWidget(), &strip);
}

namespace {

// One row of the repaint table. make creates the control as a child of the given window, which
// then owns it, and change sets one property on it. The name appears in the failure message.
struct PropertyChange {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    std::function<void(QWidget*)> change;
};

// Builds a table row for the control type W. Callers have to name W, because it cannot be deduced
// from a lambda passed as a std::function. The row stores its functions in terms of QWidget, so
// controls of different types fit into one array.
template <typename W> PropertyChange change(const char* name, std::function<void(W*)> apply) {
    return {name, [](QWidget* parent) { return new W(parent); },
            [apply](QWidget* w) {
                // The cast holds because make in the same row created a W. apply is captured by
                // value, since the row outlives this function's parameters.
                apply(static_cast<W*>(w));
            }};
}

// Gives the picture properties something to show that is not null.
QPixmap filled(const QColor& colour) {
    QPixmap picture(8, 8);
    picture.fill(colour);
    return picture;
}

} // namespace

TEST(WidgetRepaint, EveryPropertyChangeRepaintsTheControl) {
    // Where WidgetDefaults checks a property, the value set here differs from the starting one,
    // for example a scale of 0.7 instead of 0.5, so each call is a real change. Keep to this when
    // adding rows. Properties such as GroupId and Mode are included as well.
    const PropertyChange changes[] = {
        change<widgets::LampSwitch>("On", [](widgets::LampSwitch* w) { w->setOn(true); }),
        change<widgets::LampSwitch>(
            "Colour",
            [](widgets::LampSwitch* w) { w->setColour(widgets::LampSwitch::Colour::Blue); }),
        change<widgets::LampSwitch>("GlowSize", [](widgets::LampSwitch* w) { w->setGlowSize(2); }),
        change<widgets::LampSwitch>("GroupId", [](widgets::LampSwitch* w) { w->setGroupId(3); }),
        change<widgets::LampSwitch>(
            "Mode", [](widgets::LampSwitch* w) { w->setMode(widgets::LampSwitch::Mode::Radio); }),
        change<widgets::SevenSegmentDisplay>(
            "Value", [](widgets::SevenSegmentDisplay* w) { w->setValue(5); }),
        change<widgets::SevenSegmentDisplay>(
            "DigitCount", [](widgets::SevenSegmentDisplay* w) { w->setDigitCount(3); }),
        change<widgets::SevenSegmentDisplay>(
            "Scale", [](widgets::SevenSegmentDisplay* w) { w->setScale(0.7f); }),
        change<widgets::SevenSegmentDisplay>(
            "SuppressLeadingZero",
            [](widgets::SevenSegmentDisplay* w) { w->setSuppressLeadingZero(false); }),
        change<widgets::SevenSegmentDisplay>(
            "DigitColour",
            [](widgets::SevenSegmentDisplay* w) {
                w->setDigitColour(widgets::SevenSegmentDisplay::DigitColour::Red);
            }),
        change<widgets::VerticalTitle>(
            "Caption", [](widgets::VerticalTitle* w) { w->setCaption(QStringLiteral(" Titel")); }),
        change<widgets::VerticalTitle>(
            "Font",
            [](widgets::VerticalTitle* w) { w->setFont(QFont(QStringLiteral("Arial"), 12)); }),
        change<widgets::VerticalTitle>(
            "FontColour", [](widgets::VerticalTitle* w) { w->setFontColour(Qt::white); }),
        change<widgets::VerticalTitle>(
            "BackgroundColour",
            [](widgets::VerticalTitle* w) { w->setBackgroundColour(Qt::blue); }),
        change<widgets::VerticalTitle>(
            "Style",
            [](widgets::VerticalTitle* w) { w->setStyle(widgets::VerticalTitle::Style::Top); }),
        change<widgets::VerticalTitle>("Gradient",
                                       [](widgets::VerticalTitle* w) { w->setGradient(false); }),
        change<widgets::TexturedPanel>(
            "Texture", [](widgets::TexturedPanel* w) { w->setTexture(filled(Qt::red)); }),
        change<widgets::TexturedPanel>("Border",
                                       [](widgets::TexturedPanel* w) { w->setBorder(true); }),
        change<widgets::TexturedPanel>("BorderWidth",
                                       [](widgets::TexturedPanel* w) { w->setBorderWidth(3); }),
        change<widgets::TexturedPanel>(
            "BorderColour", [](widgets::TexturedPanel* w) { w->setBorderColour(Qt::red); }),
        change<widgets::TexturedPanel>(
            "Caption", [](widgets::TexturedPanel* w) { w->setCaption(QStringLiteral("x")); }),
        change<widgets::ToolStripButton>(
            "HoverPicture",
            [](widgets::ToolStripButton* w) { w->setHoverPicture(filled(Qt::red)); }),
        change<widgets::ToolStripButton>(
            "IdlePicture", [](widgets::ToolStripButton* w) { w->setIdlePicture(filled(Qt::red)); }),
        change<widgets::ToolStripButton>(
            "Caption1",
            [](widgets::ToolStripButton* w) { w->setCaption1(QStringLiteral("Neues")); }),
        change<widgets::ToolStripButton>(
            "Caption2",
            [](widgets::ToolStripButton* w) { w->setCaption2(QStringLiteral("Spiel")); }),
        change<widgets::ToolStripButton>(
            "Hovered", [](widgets::ToolStripButton* w) { w->setHovered(!w->isHovered()); }),
        change<widgets::ToolStripButton>("Enabled",
                                         [](widgets::ToolStripButton* w) { w->setEnabled(false); }),
        change<widgets::Button>("Caption",
                                [](widgets::Button* w) { w->setCaption(QStringLiteral("OK")); }),
        change<widgets::Button>("Colour", [](widgets::Button* w) { w->setColour(Qt::green); }),
        change<widgets::Button>("FontColour",
                                [](widgets::Button* w) { w->setFontColour(Qt::white); }),
        change<widgets::Button>("Shadow", [](widgets::Button* w) { w->setShadow(true); }),
        change<widgets::Button>("Default", [](widgets::Button* w) { w->setDefault(true); }),
        change<widgets::Button>("Cancel", [](widgets::Button* w) { w->setCancel(true); }),
        change<widgets::Button>("Enabled", [](widgets::Button* w) { w->setEnabled(false); }),
        change<widgets::CheckBox>("Checked", [](widgets::CheckBox* w) { w->setChecked(true); }),
        change<widgets::CheckBox>("Caption",
                                  [](widgets::CheckBox* w) { w->setCaption(QStringLiteral("x")); }),
        change<widgets::CheckBox>("FontColour",
                                  [](widgets::CheckBox* w) { w->setFontColour(Qt::red); }),
        change<widgets::CheckBox>("Enabled", [](widgets::CheckBox* w) { w->setEnabled(false); }),
        change<widgets::LineEdit>(
            "Style",
            [](widgets::LineEdit* w) { w->setStyle(widgets::LineEdit::Style::Selection); }),
        change<widgets::LinkLabel>(
            "URL", [](widgets::LinkLabel* w) { w->setUrl(QStringLiteral("https://x.example")); }),
    };
    for (const PropertyChange& c : changes) {
        // Each row gets a new window, so no earlier change can influence the result, and the
        // control is deleted with it.
        QWidget window;
        window.resize(300, 200);
        QWidget* control = c.make(&window);
        // Controls are enlarged to at least 60 x 40 but not shrunk, so that small ones, such as
        // the 17-pixel lamp, have a good area to paint.
        control->resize(std::max(control->width(), 60), std::max(control->height(), 40));
        window.show();
        // A widget is not painted until its window is exposed, so without this wait the first
        // paint could come later and be mistaken for the effect of the change.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        PaintCounter paints(control);
        // Lets paint events still waiting from the showing run first. They are then part of the
        // count taken next, and what comes after belongs to the change.
        QApplication::processEvents();
        const int before = paints.count();
        c.change(control);
        // EXPECT rather than ASSERT lets the loop go on, so one run names every control and
        // property that fails.
        EXPECT_TRUE(paints.repaintedSince(before))
            << control->metaObject()->className() << "::" << c.name;
    }
}
