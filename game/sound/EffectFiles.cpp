#include "game/sound/EffectFiles.h"

#include <array>

namespace zorbel::sound {

namespace {

constexpr std::string_view kFehler[] = {"sounds/fehler.wav"};
constexpr std::string_view kGehtNicht[] = {"sounds/gehtnicht.wav"};
constexpr std::string_view kGewonnen[] = {"sounds/gewonnen.wav"};
constexpr std::string_view kRauskommen[] = {"sounds/rauskommen1.wav", "sounds/rauskommen2.wav",
                                            "sounds/rauskommen3.wav", "sounds/rauskommen4.wav"};
constexpr std::string_view kFliegRaus[] = {"sounds/fliegraus1.wav", "sounds/fliegraus2.wav",
                                           "sounds/fliegraus3.wav"};
constexpr std::string_view kWuerfeln[] = {"sounds/wuerfeln.wav"};
constexpr std::string_view kZiehen[] = {"sounds/ziehen.wav"};
constexpr std::string_view kBuzzer[] = {"sounds/buzzer.wav"};
constexpr std::string_view kRueckweg[] = {"sounds/rueckweg.wav"};
constexpr std::string_view kRueckZurueck[] = {"sounds/rueckzurueck.wav"};

constexpr std::array<std::span<const std::string_view>, 10> kEffects = {
    kFehler,   kGehtNicht, kGewonnen, kRauskommen, kFliegRaus,
    kWuerfeln, kZiehen,    kBuzzer,   kRueckweg,   kRueckZurueck};

} // namespace

std::span<const std::string_view> effectFiles(int number) {
    if (number < 1 || number > int(kEffects.size()))
        return {};
    return kEffects[std::size_t(number - 1)];
}

} // namespace zorbel::sound
