#pragma once

#include <cstdint>

namespace zorbel::store {

// A Windows colour number, 0x00BBGGRR: red in the low byte, blue in the third.
using WinColour = std::uint32_t;

// The user's settings while the program runs; the initial values apply until the store is read.
struct GameSettings {
    bool soundsAbspielen = true;
    bool animationen = true;
    // 0 no blinking, 1 until a figure is moved, 2 blink once, 3 blink twice.
    int figurenBlinken = 1;
    int blinkIntervall = 400; // milliseconds
    bool pusten = true;
    bool dreimalWuerfeln = true;
    bool streng = true;
    bool optionCenter = true;
    bool optionEinblend = true;
    WinColour farbverlauf1 = 16776960; // 0xFFFF00
    WinColour farbverlauf2 = 65535;    // 0x00FFFF
    WinColour higrufarbe = 16711680;   // 0xFF0000

    friend bool operator==(const GameSettings&, const GameSettings&) = default;
};

} // namespace zorbel::store
