#pragma once

#include "game/display/pictures/PictureLimits.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

struct jpeg_compress_struct;

namespace zorbel::display::pictures {

// JPEG through libjpeg. Decoded images are QImage::Format_RGB32. On failure the functions return
// nothing and, when asked, say why in libjpeg's own words. A picture beyond the limits is refused
// from its header, before libjpeg starts decompressing.
std::optional<QImage> decodeJpeg(const QByteArray& data, QString* error = nullptr,
                                 const PictureLimits& limits = kPictureFileLimits);
std::optional<QImage> loadJpegFile(const QString& path, QString* error = nullptr);

// Quality 0..100; an empty result means the image could not be encoded. `adjust` may change
// libjpeg's settings once the defaults for the quality are set.
QByteArray encodeJpeg(const QImage& image, int quality,
                      const std::function<void(jpeg_compress_struct&)>& adjust = {});
bool saveJpegFile(const QImage& image, const QString& path, int quality);

} // namespace zorbel::display::pictures
