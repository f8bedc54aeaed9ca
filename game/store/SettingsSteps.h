#pragma once

#include "game/store/GameSettings.h"
#include "game/store/SettingsStore.h"
#include "game/store/ViewSliders.h"

namespace zorbel::store {

// What the main window keeps itself but stores with the settings.
struct MainWindowSettings {
    int width = 680;
    int height = 610;
    bool backgroundCover = false;
    ViewSliderPositions sliders;

    friend bool operator==(const MainWindowSettings&, const MainWindowSettings&) = default;
};

// Before the main window is shown: window size, blinking, "Pusten", gradient colours.
void readSettingsAtCreation(const SettingsStore& store, GameSettings& settings,
                            MainWindowSettings& window);

// When the main window is first shown: 3D view sliders, background colour and cover, the
// three-rolls switches, sound, animation and the dice dialog options. Afterwards the main window
// hands camera height, light height, light intensity, distance and light amount to the engine;
// the other sliders reach it only when this step moved them.
void readSettingsAtFirstShow(const SettingsStore& store, GameSettings& settings,
                             MainWindowSettings& window);

// The settings dialog was closed with "OK".
void writeSettingsAtOk(const SettingsStore& store, const GameSettings& settings);

// The main window closes (after the high score list was saved).
void writeSettingsAtClose(const SettingsStore& store, const GameSettings& settings,
                          const MainWindowSettings& window);

} // namespace zorbel::store
