#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <optional>

namespace zorbel::display::pictures {

inline constexpr int kSeatPictureSize = 100;

// Where an image of the given size lands in a seat picture. The scale factor is kept in single
// precision, so f · w often falls just below 95 and truncates to 94: 100 × 100 gives 94 × 94 at
// (3, 3), while 95, 190, 640 or 1024 pixels (exact factors) give 95 × 95 at (2, 2).
QRect seatPictureRect(int width, int height);

// A 100 × 100 black picture with the image stretched into seatPictureRect, nearest neighbour.
QImage scaleIntoSeatPicture(const QImage& image);

// loadPictureFile, then scaleIntoSeatPicture; nothing (and the message) when loading fails.
std::optional<QImage> makeSeatPicture(const QString& path, QString* error = nullptr);

} // namespace zorbel::display::pictures
