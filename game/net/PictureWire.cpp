#include "net/PictureWire.h"

#include "display/pictures/JpegCodec.h"

#include <QImage>

namespace zorbel {
namespace {

struct JpegSize {
    int width = 0;
    int height = 0;
};

// The frame size from the JPEG's start-of-frame marker, read before decoding so that a small
// message cannot make the decoder allocate a huge image.
std::optional<JpegSize> FrameSize(std::span<const std::uint8_t> data) {
    if (data.size() < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= data.size()) {
        if (data[at] != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = data[at + 1];
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const std::size_t length = std::size_t{data[at + 2]} << 8 | data[at + 3];
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > data.size() || length < 7)
                return std::nullopt;
            return JpegSize{data[at + 7] << 8 | data[at + 8], data[at + 5] << 8 | data[at + 6]};
        }
        if (length < 2)
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::vector<std::uint8_t> EncodePicture(const PlayerPicture* picture) {
    if (!picture || picture->width <= 0 || picture->height <= 0 ||
        picture->pixels.size() != std::size_t(picture->width) * std::size_t(picture->height))
        return {};
    QImage image(picture->width, picture->height, QImage::Format_RGB32);
    for (int y = 0; y < picture->height; ++y) {
        const std::uint32_t* row = picture->pixels.data() + std::size_t(y) * picture->width;
        std::copy(row, row + picture->width, reinterpret_cast<QRgb*>(image.scanLine(y)));
    }
    const QByteArray jpeg = encodeJpeg(image, kPictureQuality);
    return {jpeg.begin(), jpeg.end()};
}

std::shared_ptr<const PlayerPicture> DecodePicture(std::span<const std::uint8_t> data) {
    const auto size = FrameSize(data);
    if (!size || size->width < 1 || size->height < 1 || size->width > kMaxPictureSide ||
        size->height > kMaxPictureSide)
        return nullptr;
    const auto image = decodeJpeg(QByteArray(reinterpret_cast<const char*>(data.data()),
                                             static_cast<qsizetype>(data.size())));
    if (!image || image->width() > kMaxPictureSide || image->height() > kMaxPictureSide)
        return nullptr;
    const QImage rgb = image->convertToFormat(QImage::Format_RGB32);
    auto picture = std::make_shared<PlayerPicture>();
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

} // namespace zorbel
