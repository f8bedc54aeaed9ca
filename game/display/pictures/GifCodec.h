#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace zorbel::display::pictures {

// The first image of a GIF through giflib, drawn on its logical screen (transparent where the
// image does not cover it or marks a pixel transparent). Format_ARGB32. On failure nothing is
// returned and, when asked, the reason in giflib's words.
std::optional<QImage> decodeGifFirstImage(const QByteArray& data, QString* error = nullptr);

} // namespace zorbel::display::pictures
