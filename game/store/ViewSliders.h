#pragma once

#include <QString>
#include <array>
#include <cstddef>

namespace zorbel::store {

// The eleven vertical sliders of the "3D-Ansicht" tab, in the order the tab shows them.
enum class ViewSlider {
    CameraHeight,   // "Kamerahöhe"
    Distance,       // "Entfernung"
    VerticalPos,    // "Vertikalpos"
    LightAmount,    // "Lichtmenge"
    LightHeight,    // "Lichthöhe"
    LightIntensity, // "Lichtintensität"
    Diffuse,        // "DIF"
    Ambient,        // "AMB"
    Specular,       // shine of highlights
    Emissive,       // "EMM"
    Power,          // "POW"
};
inline constexpr std::size_t kViewSliderCount = 11;

struct ViewSliderInfo {
    ViewSlider slider;
    const char* valueName; // in the settings store
    const char* label;     // UTF-8
    int minimum;
    int maximum;
    int initialPosition;
    int positionWhenUnset; // when the store holds no 3D view values at all
};

const std::array<ViewSliderInfo, kViewSliderCount>& viewSliders();
const ViewSliderInfo& viewSliderInfo(ViewSlider slider);

int clampViewSliderPosition(ViewSlider slider, int position);

// The value the slider hands to the 3D engine. Most sliders run opposite to their value
// (maximum + minimum − position) because they stand vertically. The distance is a whole number.
double viewEngineValue(ViewSlider slider, int position);

// The positions of all eleven sliders; every position stays within its slider's range.
class ViewSliderPositions {
public:
    ViewSliderPositions();

    int position(ViewSlider slider) const { return positions_[index(slider)]; }
    // Clamps into the slider's range, as the slider itself does.
    void setPosition(ViewSlider slider, int position);

    friend bool operator==(const ViewSliderPositions&, const ViewSliderPositions&) = default;

private:
    static std::size_t index(ViewSlider slider) { return static_cast<std::size_t>(slider); }

    std::array<int, kViewSliderCount> positions_;
};

} // namespace zorbel::store
