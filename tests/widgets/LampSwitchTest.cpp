/*
 * Checks the lamp switch: how presses change it, how radio lamps affect each other, how it keeps
 * its shape and what it paints. Presses are sent as mouse clicks or by a direct call, and signal
 * spies count the reported changes. The painting test renders lamps to an image and compares
 * single pixels.
 */
#include "widgets/LampSwitch.h"

#include "tests/widgets/WidgetTestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The parent matters twice: it owns the lamp and, together with the group number, decides which
// radio lamps switch each other off.
widgets::LampSwitch* radioLamp(QWidget* parent, int group) {
    auto* lamp = new widgets::LampSwitch(parent);
    lamp->setMode(widgets::LampSwitch::Mode::Radio);
    lamp->setGroupId(group);
    return lamp;
}

} // namespace

TEST(LampSwitchTest, NormalLampTogglesOnEveryPress) {
    QWidget dialog;
    auto* lamp = new widgets::LampSwitch(&dialog);
    QSignalSpy changes(lamp, &widgets::LampSwitch::changed);
    QTest::mouseClick(lamp, Qt::LeftButton);
    EXPECT_TRUE(lamp->isOn());
    // The right button toggles a lamp just as the left one does.
    QTest::mouseClick(lamp, Qt::RightButton);
    EXPECT_FALSE(lamp->isOn());
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[0][0].toBool(), true);
    EXPECT_EQ(changes[1][0].toBool(), false);
}

TEST(LampSwitchTest, RadioLampSwitchesOffOnlyItsOwnGroupUnderTheSameParent) {
    QWidget dialog;
    QWidget panelA(&dialog);
    QWidget panelB(&dialog);
    widgets::LampSwitch* a1 = radioLamp(&panelA, 1);
    widgets::LampSwitch* a2 = radioLamp(&panelA, 1);
    widgets::LampSwitch* a3 = radioLamp(&panelA, 2);
    auto* aNormal = new widgets::LampSwitch(&panelA);
    aNormal->setGroupId(1);
    widgets::LampSwitch* b1 = radioLamp(&panelB, 1);
    // The lamps that could be affected are lit first, so that a lamp found dark afterwards was
    // switched off by the click on a1.
    for (widgets::LampSwitch* lamp : {a2, a3, aNormal, b1})
        lamp->setOn(true);

    // Created after the setup, so that the count holds the switching-off alone and not the setOn
    // call above.
    QSignalSpy a2Changes(a2, &widgets::LampSwitch::changed);
    QTest::mouseClick(a1, Qt::LeftButton);

    EXPECT_TRUE(a1->isOn());
    EXPECT_FALSE(a2->isOn());     // same parent, same group
    EXPECT_TRUE(a3->isOn());      // other group
    EXPECT_TRUE(aNormal->isOn()); // not a radio lamp
    EXPECT_TRUE(b1->isOn());      // same group on another panel
    EXPECT_EQ(a2Changes.count(), 1);
}

TEST(LampSwitchTest, PressingALitRadioLampKeepsItLit) {
    QWidget dialog;
    widgets::LampSwitch* lamp = radioLamp(&dialog, 0);
    lamp->setOn(true);
    QSignalSpy changes(lamp, &widgets::LampSwitch::changed);
    lamp->press();
    EXPECT_TRUE(lamp->isOn());
    // The state stays the same, so no change may be reported either.
    EXPECT_EQ(changes.count(), 0);
}

TEST(LampSwitchTest, StaysSquare) {
    QWidget dialog;
    auto* lamp = new widgets::LampSwitch(&dialog);
    EXPECT_EQ(lamp->size(), QSize(17, 17));
    // Qt holds back resize events while a widget is hidden. The lamp has to be visible for its
    // size to be corrected at once.
    dialog.show();
    lamp->resize(30, 20);
    // The longer side wins: 30 x 20 grows to 30 x 30, and 10 x 24 to 24 x 24.
    EXPECT_EQ(lamp->size(), QSize(30, 30));
    lamp->resize(10, 24);
    EXPECT_EQ(lamp->size(), QSize(24, 24));
}

TEST(LampSwitchTest, LampRadiusIsClampedToAQuarterOfTheWidth) {
    widgets::LampSwitch lamp;
    // The lamp starts 17 pixels wide, and 17 / 4 rounds down to 4, the upper limit here. The lower
    // limit is 1, so a radius of 0 is raised.
    lamp.setGlowSize(10);
    EXPECT_EQ(lamp.glowSize(), 4);
    lamp.setGlowSize(0);
    EXPECT_EQ(lamp.glowSize(), 1);
    lamp.setGlowSize(3);
    EXPECT_EQ(lamp.glowSize(), 3);
}

TEST(LampSwitchTest, PaintsBlackDiscWithLampOfClampedRadius) {
    // A lamp that is off is painted in this grey whatever its colour is set to.
    const QColor grey(0x80, 0x80, 0x80);
    const struct {
        widgets::LampSwitch::Colour colour;
        QColor lit;
    } colours[] = {{widgets::LampSwitch::Colour::Red, QColor(255, 0, 0)},
                   {widgets::LampSwitch::Colour::Green, QColor(0, 255, 0)},
                   {widgets::LampSwitch::Colour::Yellow, QColor(255, 255, 0)},
                   {widgets::LampSwitch::Colour::Blue, QColor(0, 0, 255)}};
    for (const auto& c : colours) {
        for (const bool on : {true, false}) {
            widgets::LampSwitch lamp;
            lamp.setGlowSize(10); // radius 4 on 17 pixels
            lamp.setColour(c.colour);
            lamp.setOn(on);
            const QImage image = render(lamp);
            const QColor lampColour = on ? c.lit : grey;
            // Pixel (8, 8) is the centre of the 17 x 17 image, from which the distances below are
            // measured.
            EXPECT_EQ(pixel(image, 8, 8), lampColour);
            EXPECT_EQ(pixel(image, 6, 8), lampColour); // 2 px from the centre
            EXPECT_EQ(pixel(image, 8, 2), Qt::black);  // 6 px: beyond radius 4
            EXPECT_EQ(pixel(image, 14, 8), Qt::black);
            EXPECT_EQ(pixel(image, 0, 0).alpha(), 0); // the corner lies outside the disc
        }
    }
}
