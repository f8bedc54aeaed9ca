/*
 * Moves the user's settings between the store and the running program in four steps: reading when
 * the window is created and when it is first shown, writing at OK and at closing. Each step
 * handles its own part of the values, so a setting may be read in one step and written in another.
 * Missing or unusable values mostly leave a default or the current value in place, but the rule
 * differs from value to value.
 */
#include "game/store/SettingsSteps.h"

namespace zorbel::store {

namespace {

// 4 × the interval must still fit the engine's millisecond arithmetic, and a period of zero
// would divide by zero when the figures blink.
constexpr int kLongestBlinkInterval = 1'000'000;
// The largest colour number: each of the three channels at 255.
constexpr WinColour kWhite = 0xFFFFFF;

// Leaves the target alone when there is no number, so the caller sets the default beforehand.
void readNumberInto(const SettingsValues& values, const QString& name, int& target) {
    if (const std::optional<int> number = values.readNumber(name))
        target = *number;
}

void readColourInto(const SettingsValues& values, const QString& name, WinColour& target) {
    const std::optional<int> number = values.readNumber(name);
    // Only 0 to 16,777,215 is taken; 16,777,216 would reach into the unused top byte and leaves
    // the target as it was.
    if (number && *number >= 0 && static_cast<WinColour>(*number) <= kWhite)
        target = static_cast<WinColour>(*number);
}

// Rule Y, applied only when the value is present.
void readPresentFlagInto(const SettingsValues& values, const QString& name, bool& target) {
    const QString text = values.read(name);
    if (!text.isEmpty())
        target = isYes(text);
}

QString sliderName(ViewSlider slider) {
    return QString::fromLatin1(viewSliderInfo(slider).valueName);
}

// In the stored 3D view values a text that is not a number counts as 0.
void setSliderFromStore(const SettingsValues& values, MainWindowSettings& window, ViewSlider slider,
                        const QString& name) {
    window.sliders.setPosition(slider, values.readNumber(name).value_or(0));
}

void readViewSliders(const SettingsValues& values, MainWindowSettings& window) {
    // One value stands for the whole group. When it is empty, five sliders get their preset
    // positions, the other six keep what they have, and no other slider value is read.
    if (values.read(QStringLiteral("kamerahoehe")).isEmpty()) {
        for (ViewSlider slider :
             {ViewSlider::CameraHeight, ViewSlider::LightHeight, ViewSlider::LightIntensity,
              ViewSlider::Distance, ViewSlider::LightAmount})
            window.sliders.setPosition(slider, viewSliderInfo(slider).positionWhenUnset);
        return;
    }
    for (ViewSlider slider :
         {ViewSlider::CameraHeight, ViewSlider::LightHeight, ViewSlider::LightIntensity})
        setSliderFromStore(values, window, slider, sliderName(slider));
    // Written as "entfernungZ", read as "entfernungz": the store ignores the case.
    setSliderFromStore(values, window, ViewSlider::Distance, QStringLiteral("entfernungz"));
    // Unlike its neighbours it is skipped when empty, so the slider keeps its position and does
    // not drop to 0.
    if (!values.read(QStringLiteral("lichtmenge")).isEmpty())
        setSliderFromStore(values, window, ViewSlider::LightAmount, QStringLiteral("lichtmenge"));
    for (ViewSlider slider : {ViewSlider::VerticalPos, ViewSlider::Diffuse, ViewSlider::Ambient,
                              ViewSlider::Specular, ViewSlider::Emissive, ViewSlider::Power})
        setSliderFromStore(values, window, slider, sliderName(slider));
}

} // namespace

void readSettingsAtCreation(const SettingsStore& store, GameSettings& settings,
                            MainWindowSettings& window) {
    const SettingsValues values = store.values();
    window.width = 680;
    window.height = 610;
    // The width decides for both: a height stored alone is ignored, and a width without a readable
    // height leaves 610.
    if (!values.read(QStringLiteral("width")).isEmpty()) {
        readNumberInto(values, QStringLiteral("width"), window.width);
        readNumberInto(values, QStringLiteral("height"), window.height);
    }

    readNumberInto(values, QStringLiteral("FigurenBlinken"), settings.blinkMode);
    const std::optional<int> interval = values.readNumber(QStringLiteral("BlinkIntervall"));
    // The upper limit gives 4 × 1,000,000 = 4,000,000, well inside an int. An interval of 0 or
    // less keeps the earlier one.
    if (interval && *interval > 0 && *interval <= kLongestBlinkInterval)
        settings.blinkInterval = *interval;

    // Set first, so that an empty value means on; any other text is left to isExactYes.
    settings.pusten = true;
    const QString pusten = values.read(QStringLiteral("Pusten"));
    if (!pusten.isEmpty())
        settings.pusten = isExactYes(pusten);

    // Reset before reading, so a colour that is missing or out of range falls back to these and
    // not to an earlier one.
    settings.boardGradientFrom = 16776960;
    settings.boardGradientTo = 65535;
    readColourInto(values, QStringLiteral("Farbverlauf1"), settings.boardGradientFrom);
    readColourInto(values, QStringLiteral("Farbverlauf2"), settings.boardGradientTo);
}

void readSettingsAtFirstShow(const SettingsStore& store, GameSettings& settings,
                             MainWindowSettings& window) {
    const SettingsValues values = store.values();
    readViewSliders(values, window);
    // No reset here, unlike the gradient colours: without a usable value the current cover colour
    // stays.
    readColourInto(values, QStringLiteral("higrufarbe"), settings.coverColour);
    // Can only switch the cover on; any other stored text leaves the flag as it is.
    if (isExactYes(values.read(QStringLiteral("abdecken"))))
        window.backgroundCover = true;
    readPresentFlagInto(values, QStringLiteral("DreimalWürfeln"), settings.threeRolls);
    readPresentFlagInto(values, QStringLiteral("Streng"), settings.strictRules);
    // These four are assigned in any case, so the values they had before do not matter, unlike the
    // two flags above.
    settings.soundOn = isNotExactNo(values.read(QStringLiteral("SoundsAbspielen")));
    settings.animations = isNotExactNo(values.read(QStringLiteral("Animationen")));
    settings.centreDiceWindow = isNotExactNo(values.read(QStringLiteral("OptionCenter")));
    settings.fadeInDiceWindow = isNotExactNo(values.read(QStringLiteral("OptionEinblend")));
}

// Writes sound, animations, blinking and the gradient colours. The closing step does not write
// them, so a change that does not come through here is not stored.
void writeSettingsAtOk(const SettingsStore& store, const GameSettings& settings) {
    store.writeFlag(QStringLiteral("SoundsAbspielen"), settings.soundOn);
    store.writeFlag(QStringLiteral("Animationen"), settings.animations);
    store.writeNumber(QStringLiteral("FigurenBlinken"), settings.blinkMode);
    store.writeNumber(QStringLiteral("BlinkIntervall"), settings.blinkInterval);
    store.writeNumber(QStringLiteral("Farbverlauf1"), settings.boardGradientFrom);
    store.writeNumber(QStringLiteral("Farbverlauf2"), settings.boardGradientTo);
}

// Writes what the OK step leaves out, among it the Pusten and three-roll rules, from the state at
// closing.
void writeSettingsAtClose(const SettingsStore& store, const GameSettings& settings,
                          const MainWindowSettings& window) {
    store.writeNumber(QStringLiteral("higrufarbe"), settings.coverColour);
    store.writeFlag(QStringLiteral("abdecken"), window.backgroundCover);
    // Written in any case, so the next creation finds a width and takes the size from the store.
    store.writeNumber(QStringLiteral("width"), window.width);
    store.writeNumber(QStringLiteral("height"), window.height);
    store.writeFlag(QStringLiteral("OptionCenter"), settings.centreDiceWindow);
    store.writeFlag(QStringLiteral("OptionEinblend"), settings.fadeInDiceWindow);
    store.writeFlag(QStringLiteral("Pusten"), settings.pusten);
    // Covers all eleven sliders that readViewSliders can set; a new slider has to be added in both
    // places.
    for (ViewSlider slider :
         {ViewSlider::CameraHeight, ViewSlider::LightHeight, ViewSlider::LightAmount,
          ViewSlider::LightIntensity, ViewSlider::Distance, ViewSlider::VerticalPos,
          ViewSlider::Diffuse, ViewSlider::Ambient, ViewSlider::Specular, ViewSlider::Emissive,
          ViewSlider::Power})
        store.writeNumber(sliderName(slider), window.sliders.position(slider));
    store.writeFlag(QStringLiteral("DreimalWürfeln"), settings.threeRolls);
    store.writeFlag(QStringLiteral("Streng"), settings.strictRules);
}

} // namespace zorbel::store
