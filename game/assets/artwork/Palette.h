#pragma once

#include <QColor>

namespace zorbel::assets::artwork {

// The warm board-game palette every picture draws from.
namespace palette {

inline const QColor kOutline{74, 46, 22};      // dark brown line around shapes
inline const QColor kCream{255, 244, 218};     // light surfaces
inline const QColor kHoney{244, 196, 96};      // warm mid tone
inline const QColor kAmber{214, 132, 36};      // warm dark tone
inline const QColor kHighlight{255, 251, 240}; // gloss, used with partial alpha

// The seat colours 1 to 4: yellow, green, red, blue.
inline const QColor kSeatColours[] = {{245, 197, 24}, {63, 163, 77}, {216, 67, 59}, {47, 111, 192}};

} // namespace palette

} // namespace zorbel::assets::artwork
