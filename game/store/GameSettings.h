#pragma once

#include <cstdint>

namespace store {

// A Windows colour number, 0x00BBGGRR: red in the low byte, blue in the third.
using WinColour = std::uint32_t;

// The user's settings while the program runs; the initial values apply until the store is read.
struct GameSettings {
    bool SoundsAbspielen = true;
    bool Animationen = true;
    // 0 no blinking, 1 until a figure is moved, 2 blink once, 3 blink twice.
    int FigurenBlinken = 1;
    int BlinkIntervall = 400; // milliseconds
    bool Pusten = true;
    bool DreimalWuerfeln = true;
    bool Streng = true;
    bool OptionCenter = true;
    bool OptionEinblend = true;
    WinColour Farbverlauf1 = 16776960; // 0xFFFF00
    WinColour Farbverlauf2 = 65535;    // 0x00FFFF
    WinColour higrufarbe = 16711680;   // 0xFF0000

    friend bool operator==(const GameSettings&, const GameSettings&) = default;
};

} // namespace store
