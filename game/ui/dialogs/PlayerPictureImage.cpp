/*
 * Copies pictures between QImage and a plain buffer of 32-bit ARGB pixels, row by row in both
 * directions. The plain side is packed without gaps: width times height pixels, with row y
 * starting at y * width.
 */
#include "game/ui/dialogs/PlayerPictureImage.h"

#include <cstring>

namespace zorbel::ui::dialogs {

std::shared_ptr<const core::PlayerPicture> toPlayerPicture(const QImage& image) {
    if (image.isNull())
        return nullptr;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    auto picture = std::make_shared<core::PlayerPicture>();
    picture->width = argb.width();
    picture->height = argb.height();
    picture->pixels.resize(static_cast<std::size_t>(argb.width()) * argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        // The QImage side is addressed by scan line, so the copy does not depend on its line
        // stride. In a picture 3 pixels wide, row 2 lands at pixel 6.
        std::memcpy(picture->pixels.data() + static_cast<std::size_t>(y) * argb.width(),
                    argb.constScanLine(y), static_cast<std::size_t>(argb.width()) * 4);
    }
    return picture;
}

QImage toImage(const core::PlayerPicture* picture) {
    // The size test keeps the row copies below from reading past the pixel buffer.
    if (!picture || picture->width <= 0 || picture->height <= 0 ||
        picture->pixels.size() !=
            static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height))
        return {};
    QImage image(picture->width, picture->height, QImage::Format_ARGB32);
    for (int y = 0; y < picture->height; ++y) {
        std::memcpy(image.scanLine(y),
                    picture->pixels.data() + static_cast<std::size_t>(y) * picture->width,
                    static_cast<std::size_t>(picture->width) * 4);
    }
    return image;
}

} // namespace zorbel::ui::dialogs
