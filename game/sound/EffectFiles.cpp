#include "sound/SoundTable.h"

#include <array>

namespace zorbel {

namespace {

constexpr std::string_view Fehler[] = {"sounds/fehler.wav"};
constexpr std::string_view GehtNicht[] = {"sounds/gehtnicht.wav"};
constexpr std::string_view Gewonnen[] = {"sounds/gewonnen.wav"};
constexpr std::string_view Rauskommen[] = {"sounds/rauskommen1.wav", "sounds/rauskommen2.wav",
                                           "sounds/rauskommen3.wav", "sounds/rauskommen4.wav"};
constexpr std::string_view FliegRaus[] = {"sounds/fliegraus1.wav", "sounds/fliegraus2.wav",
                                          "sounds/fliegraus3.wav"};
constexpr std::string_view Wuerfeln[] = {"sounds/wuerfeln.wav"};
constexpr std::string_view Ziehen[] = {"sounds/ziehen.wav"};
constexpr std::string_view Buzzer[] = {"sounds/buzzer.wav"};
constexpr std::string_view Rueckweg[] = {"sounds/rueckweg.wav"};
constexpr std::string_view RueckZurueck[] = {"sounds/rueckzurueck.wav"};

constexpr std::array<std::span<const std::string_view>, 10> Effects = {
    Fehler,   GehtNicht, Gewonnen, Rauskommen, FliegRaus,
    Wuerfeln, Ziehen,    Buzzer,   Rueckweg,   RueckZurueck};

} // namespace

std::span<const std::string_view> SoundFiles(int number) {
    if (number < 1 || number > int(Effects.size()))
        return {};
    return Effects[number - 1];
}

} // namespace zorbel
