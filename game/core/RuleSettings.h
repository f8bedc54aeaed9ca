#pragma once

namespace zorbel::core {

// The settings the game core consults; the program keeps them in its stored settings.
struct RuleSettings {
    bool pusten = true;      // "Pusten"
    bool threeRolls = true;  // "DreimalWürfeln"
    bool strict = true;      // "Streng"
    bool animations = true;  // "Animationen": figures hop field by field
    int blinkMode = 1;       // "FigurenBlinken": 0 off, 1 until moved, 2 once, 3 twice
    int blinkInterval = 400; // "BlinkIntervall", milliseconds
};

} // namespace zorbel::core
