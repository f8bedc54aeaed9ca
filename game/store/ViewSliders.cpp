/*
 * Holds the table of slider ranges and defaults and turns slider positions into engine values. The
 * table and the stored positions are both indexed by the enum's value, so the rows must stay in
 * enum order. Positions are clamped when they are stored, whereas viewEngineValue uses the
 * position as given.
 */
#include "game/store/ViewSliders.h"

#include <algorithm>

namespace zorbel::store {

const std::array<ViewSliderInfo, kViewSliderCount>& viewSliders() {
    static const std::array<ViewSliderInfo, kViewSliderCount> kSliders = {{
        {ViewSlider::CameraHeight, "kamerahoehe", "Kamerahöhe", 500, 1200, 500, 770},
        {ViewSlider::Distance, "entfernungZ", "Entfernung", 1, 500, 1, 347},
        {ViewSlider::VerticalPos, "winkel", "Vertikalpos", -1500, 1500, 1, 1},
        {ViewSlider::LightAmount, "lichtmenge", "Lichtmenge", 0, 100, 50, 50},
        {ViewSlider::LightHeight, "lichthoehe", "Lichthöhe", 400, 2000, 400, 513},
        {ViewSlider::LightIntensity, "lichtintensitaet", "Lichtintensität", 1, 100, 1, 1},
        {ViewSlider::Diffuse, "DIF", "DIF", 0, 100, 0, 0},
        {ViewSlider::Ambient, "AMB", "AMB", 0, 100, 0, 0},
        {ViewSlider::Specular, "GLANZ", "GLANZ", 0, 100, 0, 0},
        {ViewSlider::Emissive, "EMM", "EMM", 0, 100, 0, 0},
        {ViewSlider::Power, "POW", "POW", 0, 100, 0, 0},
    }};
    return kSliders;
}

const ViewSliderInfo& viewSliderInfo(ViewSlider slider) {
    return viewSliders()[static_cast<std::size_t>(slider)];
}

int clampViewSliderPosition(ViewSlider slider, int position) {
    const ViewSliderInfo& info = viewSliderInfo(slider);
    return std::clamp(position, info.minimum, info.maximum);
}

double viewEngineValue(ViewSlider slider, int position) {
    const ViewSliderInfo& info = viewSliderInfo(slider);
    // Mirrors the position within its range: camera height 770 gives 1200 + 500 - 770 = 930, and
    // the minimum gives the maximum.
    const int reversed = info.maximum + info.minimum - position;
    switch (slider) {
    case ViewSlider::VerticalPos:
        return position;
    case ViewSlider::LightAmount:
        // Position 30 gives 0.7.
        return 1.0 - position / 100.0;
    case ViewSlider::CameraHeight:
    case ViewSlider::Distance:
    case ViewSlider::LightHeight:
        return reversed;
    case ViewSlider::LightIntensity:
    case ViewSlider::Diffuse:
    case ViewSlider::Ambient:
    case ViewSlider::Specular:
    case ViewSlider::Emissive:
    case ViewSlider::Power:
        // Light intensity starts at 1, so its position 100 gives 0.01 and not 0; the sliders from
        // 0 to 100 do reach 0.
        return reversed / 100.0;
    }
    // Reached only by a value outside the enum. Without a default label, compilers can warn when a
    // new slider has no case.
    return position;
}

// The array has no initializer of its own, so this loop must fill each element; it does so because
// the table has one row per slider.
ViewSliderPositions::ViewSliderPositions() {
    for (const ViewSliderInfo& info : viewSliders())
        positions_[index(info.slider)] = info.initialPosition;
}

void ViewSliderPositions::setPosition(ViewSlider slider, int position) {
    positions_[index(slider)] = clampViewSliderPosition(slider, position);
}

} // namespace zorbel::store
