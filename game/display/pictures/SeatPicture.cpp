/*
 * Turns a picture file into the square picture of a seat: load, fit into a centred area of at most
 * 95 pixels a side, and paint that onto black.
 */
#include "game/display/pictures/SeatPicture.h"

#include "game/display/pictures/PictureFile.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zorbel::display::pictures {

// Both sizes must be positive. The smaller factor wins, so the longer side fills the area: 640 ×
// 480 takes 95 / 640 = 0.1484375, which gives 95 × 71 (from 71.25) at (2, 14).
QRect seatPictureRect(int width, int height) {
    const float factor =
        std::min(static_cast<float>(95.0 / width), static_cast<float>(95.0 / height));
    const double scaledWidth = static_cast<double>(factor) * width;
    const double scaledHeight = static_cast<double>(factor) * height;
    // Halves round to the even neighbour (the default rounding mode).
    const int left = static_cast<int>(std::nearbyint((kSeatPictureSize - scaledWidth) / 2));
    const int top = static_cast<int>(std::nearbyint((kSeatPictureSize - scaledHeight) / 2));
    return {left, top, static_cast<int>(scaledWidth), static_cast<int>(scaledHeight)};
}

QImage scaleIntoSeatPicture(const QImage& image) {
    QImage picture(kSeatPictureSize, kSeatPictureSize, QImage::Format_RGB32);
    picture.fill(Qt::black);
    if (image.isNull())
        return picture;
    const QRect target = seatPictureRect(image.width(), image.height());
    // A very long, thin image can lose a whole side to truncation: 1000 × 1 scales to a height of
    // 0.095, so 0, and the picture stays black.
    if (target.isEmpty())
        return picture;
    QPainter painter(&picture);
    painter.drawImage(target.topLeft(),
                      image.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
    return picture;
}

// A path that does not exist is no failure here, since loadPictureFile answers it with a
// placeholder, which is scaled like a photo.
std::optional<QImage> makeSeatPicture(const QString& path, QString* error) {
    const std::optional<QImage> image = loadPictureFile(path, error);
    if (!image)
        return std::nullopt;
    return scaleIntoSeatPicture(*image);
}

} // namespace zorbel::display::pictures
