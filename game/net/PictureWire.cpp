#include "game/net/PictureWire.h"

#include "game/display/pictures/JpegCodec.h"

#include <QImage>

namespace zorbel::net {

namespace {

// Every copy sends a baseline JPEG of 100 x 100 pixels. The decoder refuses a larger picture
// from the header it has read, and bounds its working memory and the passes over a progressive
// one (a simple progression takes 10), so that one message costs little on the user-interface
// thread.
constexpr display::pictures::PictureLimits kWirePictureLimits{
    kMaxPictureSide, quint64(kMaxPictureSide) * kMaxPictureSide, 16L * 1024 * 1024, 16};

} // namespace

std::vector<std::uint8_t> encodePicture(const core::PlayerPicture* picture) {
    if (!picture || picture->width <= 0 || picture->height <= 0 ||
        picture->pixels.size() != std::size_t(picture->width) * std::size_t(picture->height))
        return {};
    QImage image(picture->width, picture->height, QImage::Format_RGB32);
    for (int y = 0; y < picture->height; ++y) {
        const std::uint32_t* row = picture->pixels.data() + std::size_t(y) * picture->width;
        std::copy(row, row + picture->width, reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    const QByteArray jpeg = display::pictures::encodeJpeg(image, kPictureQuality);
    return {jpeg.begin(), jpeg.end()};
}

std::shared_ptr<const core::PlayerPicture> decodePicture(std::span<const std::uint8_t> data) {
    const auto image = decodeJpeg(
        QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size())),
        nullptr, kWirePictureLimits);
    if (!image)
        return nullptr;
    const QImage rgb = image->convertToFormat(QImage::Format_RGB32);
    auto picture = std::make_shared<core::PlayerPicture>();
    picture->width = rgb.width();
    picture->height = rgb.height();
    picture->pixels.resize(std::size_t(rgb.width()) * std::size_t(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        std::copy(row, row + rgb.width(),
                  picture->pixels.begin() + std::ptrdiff_t(y) * rgb.width());
    }
    return picture;
}

} // namespace zorbel::net
