/*
 * Maps an effect number to the list of sound files it can be played from. The lists and the table
 * over them are compile-time constants, so a returned span stays valid for the whole run.
 */
#include "game/sound/EffectFiles.h"

#include <array>

namespace zorbel::sound {

namespace {

constexpr std::string_view kRefusedClick[] = {"sounds/fehler.wav"};
constexpr std::string_view kNoMove[] = {"sounds/gehtnicht.wav"};
constexpr std::string_view kWon[] = {"sounds/gewonnen.wav"};
constexpr std::string_view kEnterBoard[] = {"sounds/rauskommen1.wav", "sounds/rauskommen2.wav",
                                            "sounds/rauskommen3.wav", "sounds/rauskommen4.wav"};
constexpr std::string_view kCaptured[] = {"sounds/fliegraus1.wav", "sounds/fliegraus2.wav",
                                          "sounds/fliegraus3.wav"};
constexpr std::string_view kRoll[] = {"sounds/wuerfeln.wav"};
constexpr std::string_view kStep[] = {"sounds/ziehen.wav"};
constexpr std::string_view kBuzzer[] = {"sounds/buzzer.wav"};
constexpr std::string_view kStepAside[] = {"sounds/rueckweg.wav"};
constexpr std::string_view kStepBack[] = {"sounds/rueckzurueck.wav"};

// An effect's place here is its number minus one: effect 4 is entry 3, kEnterBoard, with four
// files. Moving an entry renumbers the effects.
constexpr std::array<std::span<const std::string_view>, 10> kEffects = {
    kRefusedClick, kNoMove, kWon,    kEnterBoard, kCaptured,
    kRoll,         kStep,   kBuzzer, kStepAside,  kStepBack};

} // namespace

std::span<const std::string_view> effectFiles(int number) {
    // The range is checked before the cast below, where 0 would otherwise become a huge unsigned
    // index.
    if (number < 1 || number > int(kEffects.size()))
        return {};
    return kEffects[std::size_t(number - 1)];
}

} // namespace zorbel::sound
