/*
 * Drives the settings dialog through its named controls and checks what reaches the GameSettings,
 * the store and the viewSliderChanged signal. Most tests go through runWith, which opens the
 * dialog modally, lets a callback operate the controls and leaves by a chosen button; the others
 * work on the dialog without opening it. Ordinary settings take effect only with OK, whereas the
 * view sliders report each move at once and keep it even after a cancel. The dialog object lives
 * for a whole test, so several openings in one test share its state, such as the tab last shown.
 */
#include "game/ui/dialogs/SettingsDialog.h"

#include "game/store/SettingsStore.h"
#include "game/ui/dialogs/ColourField.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "widgets/CheckBox.h"
#include "widgets/LampSwitch.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

namespace {

using zorbel::store::ViewSlider;

// The store is declared before the dialog and is therefore destroyed after it.
class SettingsDialogTest : public FreshDialogTest {
protected:
    // Finds a child by object name and type. A missing one is reported with EXPECT, since ASSERT
    // cannot be used in a function that returns a value, and the null pointer then goes back to
    // the caller.
    template <typename T> T* control(const char* name) {
        auto* found = dialog_.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Opens the dialog on `settings`, lets `change` work on it and closes it with `button`.
    bool runWith(zorbel::store::GameSettings& settings, const std::function<void()>& change,
                 const char* button) {
        // The callback must be registered first, because showSettings does not return until the
        // button has been clicked. Its result is true for "okButton" and false for "cancelButton".
        whenModal([&](QWidget&) {
            change();
            clickButton(dialog_, button);
        });
        return dialog_.showSettings(settings, store_);
    }

    // Operates a selection of controls as a user would. Clicks and presses toggle, so the outcome
    // depends on the starting state: from default settings the four boxes and both rules end up
    // off. The colour field asks the installed chooser, so a test has to call setColourChooser
    // beforehand.
    void changeEverything() {
        QTest::mouseClick(control<widgets::CheckBox>("soundOn"), Qt::LeftButton);
        QTest::mouseClick(control<widgets::CheckBox>("animations"), Qt::LeftButton);
        QTest::mouseClick(control<widgets::CheckBox>("centreDiceWindow"), Qt::LeftButton);
        QTest::mouseClick(control<widgets::CheckBox>("fadeInDiceWindow"), Qt::LeftButton);
        control<widgets::LampSwitch>("blinkMode2")->press();
        control<QComboBox>("blinkInterval")->setCurrentText(QStringLiteral("700"));
        control<widgets::LampSwitch>("pusten")->press();
        control<widgets::LampSwitch>("threeRolls")->press();
        control<zorbel::ui::dialogs::ColourField>("boardGradientFrom")->choose();
    }

    zorbel::store::SettingsStore store_;
    zorbel::ui::dialogs::SettingsDialog dialog_;
};

TEST_F(SettingsDialogTest, OkKeepsTheChangesAndWritesItsValues) {
    dialog_.setColourChooser([](QWidget*, const QColor&) { return QColor(0x12, 0x34, 0x56); });
    zorbel::store::GameSettings settings;
    ASSERT_TRUE(runWith(
        settings, [this] { changeEverything(); }, "okButton"));
    // Starts from the defaults, so the comparison also proves that settings not touched here kept
    // their values.
    zorbel::store::GameSettings expected;
    expected.soundOn = false;
    expected.animations = false;
    expected.centreDiceWindow = false;
    expected.fadeInDiceWindow = false;
    expected.blinkMode = 2;
    expected.blinkInterval = 700;
    expected.pusten = false;
    expected.threeRolls = false;
    expected.strictRules = false; // unticking "Dreimal würfeln" unticks the strict form
    // Red sits in the lowest byte: the chosen 0x12, 0x34, 0x56 for red, green and blue becomes
    // 0x563412.
    expected.boardGradientFrom = 0x563412;
    EXPECT_EQ(settings, expected);
    EXPECT_EQ(store_.read(QStringLiteral("SoundsAbspielen")), QStringLiteral("Nein"));
    EXPECT_EQ(store_.read(QStringLiteral("Animationen")), QStringLiteral("Nein"));
    EXPECT_EQ(store_.read(QStringLiteral("FigurenBlinken")), QStringLiteral("2"));
    EXPECT_EQ(store_.read(QStringLiteral("BlinkIntervall")), QStringLiteral("700"));
    // Colours are stored as decimal text, here "5649426".
    EXPECT_EQ(store_.read(QStringLiteral("Farbverlauf1")), QString::number(0x563412));
    // The untouched second colour is written as well: 65535 is 0x00FFFF, red and green full and
    // blue zero, which is yellow.
    EXPECT_EQ(store_.read(QStringLiteral("Farbverlauf2")), QStringLiteral("65535"));
    // The rules and dice dialog options are written when the main window closes.
    EXPECT_TRUE(store_.read(QStringLiteral("Pusten")).isEmpty());
}

TEST_F(SettingsDialogTest, CancelDiscardsEveryChange) {
    dialog_.setColourChooser([](QWidget*, const QColor&) { return QColor(Qt::black); });
    zorbel::store::GameSettings settings;
    EXPECT_FALSE(runWith(
        settings, [this] { changeEverything(); }, "cancelButton"));
    EXPECT_EQ(settings, zorbel::store::GameSettings{});
    // An empty answer shows that nothing was written under this key.
    EXPECT_TRUE(store_.read(QStringLiteral("SoundsAbspielen")).isEmpty());
    // The next opening shows the settings again, not the discarded changes.
    bool soundShown = false;
    // Opens the same dialog a second time, so the controls have to be loaded anew from the
    // settings.
    runWith(
        settings, [&] { soundShown = control<widgets::CheckBox>("soundOn")->isChecked(); },
        "cancelButton");
    EXPECT_TRUE(soundShown);
}

// Loading must not trigger the coupling between the two dice rules: the strict form stays on
// beside threeRolls off, exactly as the settings hold them.
TEST_F(SettingsDialogTest, ControlsShowTheSettingsAsTheyAre) {
    zorbel::store::GameSettings settings;
    settings.threeRolls = false; // with the strict form on, as a store may hold it
    settings.strictRules = true;
    settings.blinkMode = 3;
    settings.blinkInterval = 1000;
    // With red in the lowest byte, 0x0000FF is pure red, as the colour field must show.
    settings.boardGradientTo = 0x0000FF;
    runWith(
        settings,
        [this] {
            EXPECT_FALSE(control<widgets::LampSwitch>("threeRolls")->isOn());
            EXPECT_TRUE(control<widgets::LampSwitch>("strictRules")->isOn());
            EXPECT_TRUE(control<widgets::LampSwitch>("blinkMode3")->isOn());
            EXPECT_FALSE(control<widgets::LampSwitch>("blinkMode1")->isOn());
            EXPECT_EQ(control<QComboBox>("blinkInterval")->currentText(), QStringLiteral("1000"));
            EXPECT_EQ(control<zorbel::ui::dialogs::ColourField>("boardGradientTo")->colour(),
                      QColor(Qt::red));
        },
        "cancelButton");
}

// The strict form needs the three rolls. Pressing strictRules therefore switches threeRolls on
// too, and switching threeRolls off takes strictRules with it.
TEST_F(SettingsDialogTest, TheTwoDiceRulesAreCoupled) {
    auto* threeRolls = control<widgets::LampSwitch>("threeRolls");
    auto* strictRules = control<widgets::LampSwitch>("strictRules");
    threeRolls->setOn(false);
    EXPECT_FALSE(strictRules->isOn());
    strictRules->press();
    EXPECT_TRUE(strictRules->isOn());
    EXPECT_TRUE(threeRolls->isOn());
    threeRolls->press();
    EXPECT_FALSE(threeRolls->isOn());
    EXPECT_FALSE(strictRules->isOn());
}

TEST_F(SettingsDialogTest, UnknownBlinkValuesSelectNothingAndStayOnOk) {
    zorbel::store::GameSettings settings;
    // The lamps cover modes 0 to 3 and the list has no entry 450, so neither value can be shown.
    // OK must then leave both fields alone instead of writing a substitute.
    settings.blinkMode = 7;
    settings.blinkInterval = 450;
    // Starts at 1 so that the -1 expected below can only come from the combo box, which reports it
    // when nothing is selected.
    int selected = 1;
    ASSERT_TRUE(runWith(
        settings,
        [&] {
            selected = control<QComboBox>("blinkInterval")->currentIndex();
            for (int mode = 0; mode < 4; ++mode)
                EXPECT_FALSE(
                    dialog_
                        .findChild<widgets::LampSwitch*>(QStringLiteral("blinkMode%1").arg(mode))
                        ->isOn());
        },
        "okButton"));
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(settings.blinkMode, 7);
    EXPECT_EQ(settings.blinkInterval, 450);
}

// Pressing mode 3 must release mode 0, although nothing else tells that lamp to go off.
TEST_F(SettingsDialogTest, BlinkLampsFormOneRadioGroup) {
    control<widgets::LampSwitch>("blinkMode0")->press();
    control<widgets::LampSwitch>("blinkMode3")->press();
    EXPECT_FALSE(control<widgets::LampSwitch>("blinkMode0")->isOn());
    EXPECT_TRUE(control<widgets::LampSwitch>("blinkMode3")->isOn());
}

TEST_F(SettingsDialogTest, SlidersHaveTheirRangesAndClamp) {
    struct Case {
        ViewSlider slider;
        int minimum;
        int maximum;
        int initial;
    };
    const Case cases[] = {
        {ViewSlider::CameraHeight, 500, 1200, 500},
        {ViewSlider::Distance, 1, 500, 1},
        {ViewSlider::VerticalPos, -1500, 1500, 1},
        {ViewSlider::LightAmount, 0, 100, 50},
        {ViewSlider::LightHeight, 400, 2000, 400},
        {ViewSlider::LightIntensity, 1, 100, 1},
        {ViewSlider::Diffuse, 0, 100, 0},
        {ViewSlider::Ambient, 0, 100, 0},
        {ViewSlider::Specular, 0, 100, 0},
        {ViewSlider::Emissive, 0, 100, 0},
        {ViewSlider::Power, 0, 100, 0},
    };
    // The initial position is read before anything moves the slider. For VerticalPos the loop then
    // asks for 2000 and gets 1500, and asks for -2000 and gets -1500.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.slider));
        EXPECT_EQ(dialog_.viewSliderPosition(c.slider), c.initial);
        dialog_.setViewSliderPosition(c.slider, c.maximum + 500);
        EXPECT_EQ(dialog_.viewSliderPosition(c.slider), c.maximum);
        dialog_.setViewSliderPosition(c.slider, c.minimum - 500);
        EXPECT_EQ(dialog_.viewSliderPosition(c.slider), c.minimum);
    }
}

// Each signal carries the slider, its position after clamping and a converted value. The
// conversion depends on the slider: position 1200 of the camera height gives 500.0, position 1 of
// Diffuse gives 0.99.
TEST_F(SettingsDialogTest, SlidersHandTheirValuesOverAtOnce) {
    QSignalSpy changes(&dialog_, &zorbel::ui::dialogs::SettingsDialog::viewSliderChanged);
    // 2000 lies above the maximum, so the signal must report 1200. Asking for 1200 afterwards is
    // then no change.
    dialog_.setViewSliderPosition(ViewSlider::CameraHeight, 2000);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].value<ViewSlider>(), ViewSlider::CameraHeight);
    EXPECT_EQ(changes[0][1].toInt(), 1200);
    EXPECT_DOUBLE_EQ(changes[0][2].toDouble(), 500.0);
    // Unchanged positions hand nothing over.
    dialog_.setViewSliderPosition(ViewSlider::CameraHeight, 1200);
    EXPECT_EQ(changes.size(), 1);

    // A move by the user acts the same way, also while the dialog is left with "Abbruch".
    zorbel::store::GameSettings settings;
    runWith(
        settings,
        [this] {
            dialog_.findChild<QSlider*>(QStringLiteral("diffuse"))
                ->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        },
        "cancelButton");
    ASSERT_EQ(changes.size(), 2);
    EXPECT_EQ(changes[1][0].value<ViewSlider>(), ViewSlider::Diffuse);
    EXPECT_DOUBLE_EQ(changes[1][2].toDouble(), 0.99);
    EXPECT_EQ(dialog_.viewSliderPosition(ViewSlider::Diffuse), 1);

    // Apart from Distance these are default positions, so applying them also takes the camera
    // height and Diffuse back from where the steps above left them. That gives three more signals
    // after the first two, in slider order: indexes 2, 3 and 4.
    zorbel::store::ViewSliderPositions positions;
    positions.setPosition(ViewSlider::Distance, 347);
    dialog_.setViewSliderPositions(positions);
    EXPECT_EQ(dialog_.viewSliderPositions(), positions);
    // Only the three sliders that moved: camera height, distance and DIF.
    ASSERT_EQ(changes.size(), 5);
    EXPECT_EQ(changes[3][0].value<ViewSlider>(), ViewSlider::Distance);
    EXPECT_EQ(changes[4][0].value<ViewSlider>(), ViewSlider::Diffuse);
}

TEST_F(SettingsDialogTest, OpensOnTheViewTabFirstAndThenOnTheLastTabShown) {
    zorbel::store::GameSettings settings;
    int firstTab = -1;
    runWith(
        settings,
        [&] {
            firstTab = dialog_.tabs()->currentIndex();
            // Leaves the dialog on another tab, which the second opening must show again. Both
            // results start at -1, so a callback that never ran would fail the test.
            dialog_.tabs()->setCurrentIndex(4);
        },
        "okButton");
    int secondTab = -1;
    runWith(
        settings, [&] { secondTab = dialog_.tabs()->currentIndex(); }, "okButton");
    EXPECT_EQ(firstTab, zorbel::ui::dialogs::SettingsDialog::kViewTab);
    EXPECT_EQ(dialog_.tabs()->tabText(firstTab), QStringLiteral("3D-Ansicht"));
    EXPECT_EQ(secondTab, 4);
    EXPECT_EQ(dialog_.size(), zorbel::ui::dialogs::SettingsDialog::kDialogSize);
    EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("Einstellungen "));
}

} // namespace
