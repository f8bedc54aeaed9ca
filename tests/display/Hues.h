#pragma once

#include <QColor>
#include <cstdlib>

namespace zorbel {

enum class Hue { Grey, Yellow, Green, Red, Blue };

// The dominant channels of a (dimly lit) colour.
inline Hue hueOf(const QColor& c) {
    const int r = c.red(), g = c.green(), b = c.blue();
    constexpr int kMargin = 20;
    if (r > b + kMargin && g > b + kMargin && std::abs(r - g) < kMargin) {
        return Hue::Yellow;
    }
    if (g > r + kMargin && g > b + kMargin) {
        return Hue::Green;
    }
    if (r > g + kMargin && r > b + kMargin) {
        return Hue::Red;
    }
    if (b > r + kMargin && b > g + kMargin) {
        return Hue::Blue;
    }
    return Hue::Grey;
}

// Seat and colour n are the same: 1 yellow, 2 green, 3 red, 4 blue.
inline constexpr Hue kSeatHues[] = {Hue::Grey, Hue::Yellow, Hue::Green, Hue::Red, Hue::Blue};

} // namespace zorbel
