#pragma once

#include "game/store/GameSettings.h"
#include "game/store/SettingsStore.h"
#include "game/store/ViewSliders.h"
#include "game/ui/dialogs/ColourField.h"
#include "game/ui/dialogs/DialogKit.h"

#include <array>

class QComboBox;
class QTabWidget;

namespace widgets {
class LampSwitch;
class CheckBox;
} // namespace widgets

namespace zorbel::ui::dialogs {

class ViewSliderTab;

// The settings dialog: sound, animation, blinking, board colours, house rules, dice dialog and
// the 3D view. Created once; the sliders of the "3D-Ansicht" tab hold the 3D view values for the
// whole run and act on the view at once, whatever button closes the dialog.
class SettingsDialog : public FramedDialog {
    Q_OBJECT

public:
    static constexpr QSize kDialogSize{548, 310};
    static constexpr int kViewTab = 6;

    explicit SettingsDialog(QWidget* parent = nullptr);

    // Runs the dialog modally. With "OK" the settings take the controls' values and sound,
    // animation, blinking and colours are written to the store; "Abbruch" changes nothing.
    // Returns whether "OK" closed it.
    bool showSettings(store::GameSettings& settings, const store::SettingsStore& store);

    // The 3D view sliders; setting a position clamps it and, when it moved, emits
    // viewSliderChanged.
    int viewSliderPosition(store::ViewSlider slider) const;
    void setViewSliderPosition(store::ViewSlider slider, int position);
    store::ViewSliderPositions viewSliderPositions() const;
    void setViewSliderPositions(const store::ViewSliderPositions& positions);

    // Replaces the system colour dialog of "Startfarbe" and "Endfarbe".
    void setColourChooser(const ColourChooser& chooser);

    QTabWidget* tabs() const { return tabs_; }

signals:
    // A 3D view slider moved: the main window hands the value to the 3D engine.
    void viewSliderChanged(store::ViewSlider slider, int position, double engineValue);

private:
    QWidget* makeSoundTab();
    QWidget* makeAnimationTab();
    QWidget* makeBlinkTab();
    QWidget* makeColourTab();
    QWidget* makeRulesTab();
    QWidget* makeDiceTab();

    void setControls(const store::GameSettings& settings);
    void copyControls(store::GameSettings& settings) const;

    // The strict form of the three-rolls rule needs the rule itself.
    void strictRulesSwitched(bool on);
    void threeRollsSwitched(bool on);

    QTabWidget* tabs_;
    widgets::CheckBox* sound_ = nullptr;
    widgets::CheckBox* animation_ = nullptr;
    std::array<widgets::LampSwitch*, 4> blinkModes_{}; // indexed by the blink mode
    QComboBox* blinkInterval_ = nullptr;
    ColourField* startColour_ = nullptr;
    ColourField* endColour_ = nullptr;
    widgets::LampSwitch* pusten_ = nullptr;
    widgets::LampSwitch* threeRolls_ = nullptr;
    widgets::LampSwitch* strictRules_ = nullptr;
    widgets::CheckBox* centre_ = nullptr;
    widgets::CheckBox* fade_ = nullptr;
    ViewSliderTab* view_ = nullptr;
};

} // namespace zorbel::ui::dialogs
