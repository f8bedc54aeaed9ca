#pragma once

#include "game/store/HighScoreList.h"

#include <QImage>
#include <QSize>

namespace zorbel::ui::dialogs {

// The high score window's picture: the first 15 entries over slowly scrolling colour stripes.

inline constexpr QSize kPaintArea{640, 351};
// The background is 40 rows higher than the area, so that it can be shifted upwards.
inline constexpr int kBackgroundExtra = 40;
// The offset of the first frame, and where it starts again after passing 0: the stripes repeat
// every 19 rows, so the motion is seamless.
inline constexpr int kFirstOffset = -30;
inline constexpr int kRestartOffset = -18;

// Stripe colour number 1 to p for a row: ((y − 1) mod p) + 1 with p = height div 20.
int stripeNumber(int row, int height);
QImage stripeBackground(QSize size = QSize(kPaintArea.width(),
                                           kPaintArea.height() + kBackgroundExtra));
// The offset of the frame after the given one.
int nextOffset(int offset);

// One frame of the paint area: the background shifted down by `offset`, then the list, with
// `ratio` device pixels for each pixel of the area, as the screen shows it.
QImage frame(const QImage& background, int offset, const store::HighScoreList& list,
             qreal ratio = 1);

} // namespace zorbel::ui::dialogs
