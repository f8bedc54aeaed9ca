#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

// JPEG through libjpeg. Decoded images are QImage::Format_RGB32. On failure the functions return
// nothing and, when asked, say why in libjpeg's own words.
std::optional<QImage> decodeJpeg(const QByteArray& data, QString* error = nullptr);
std::optional<QImage> loadJpegFile(const QString& path, QString* error = nullptr);

// Quality 0..100; an empty result means the image could not be encoded.
QByteArray encodeJpeg(const QImage& image, int quality);
bool saveJpegFile(const QImage& image, const QString& path, int quality);
