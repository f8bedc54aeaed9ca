#pragma once

#include <cstdint>

namespace zorbel::store {

// A Windows colour number, 0x00BBGGRR: red in the low byte, blue in the third.
using WinColour = std::uint32_t;

// The user's settings while the program runs; the initial values apply until the store is read.
struct GameSettings {
    bool soundOn = true;
    bool animations = true;
    // 0 no blinking, 1 until a figure is moved, 2 blink once, 3 blink twice.
    int blinkMode = 1;
    int blinkInterval = 400; // milliseconds
    bool pusten = true;
    bool threeRolls = true;
    // Three rolls only once every figure in the goal has moved up.
    bool strictRules = true;
    bool centreDiceWindow = true;
    bool fadeInDiceWindow = true;
    WinColour boardGradientFrom = 16776960; // 0xFFFF00
    WinColour boardGradientTo = 65535;      // 0x00FFFF
    // The colour of the screen cover behind the main window.
    WinColour coverColour = 16711680; // 0xFF0000

    friend bool operator==(const GameSettings&, const GameSettings&) = default;
};

} // namespace zorbel::store
