#pragma once

#include "game/core/GameState.h"

#include <QColor>
#include <QImage>
#include <cstdint>

namespace zorbel::display {

constexpr int kBoardPictureSide = 1024;

// The two colours of the board's gradient, as stored in the settings: Windows colour numbers
// 0x00BBGGRR ("Farbverlauf1" at the top, "Farbverlauf2" at the bottom).
struct GradientColours {
    std::uint32_t start = 0xFFFF00; // cyan
    std::uint32_t end = 0x00FFFF;   // yellow
};

QColor fromColorRef(std::uint32_t colorRef);
std::uint32_t toColorRef(const QColor& colour);

// Fill of a field's circle: its colour for home, start and goal fields (grey for an unknown
// colour), white for track fields.
QColor fieldFill(const core::BoardField& field);

// Paints the flat board picture that becomes the 3D board's texture. The bitmap always ends up
// 1024 x 1024, whatever size it had. Rebuilds the board table for the state's variant first.
void drawBoardPicture(QImage& bitmap, core::GameState& state, const GradientColours& colours);

} // namespace zorbel::display
