#pragma once

#include "installer/package/PackageReader.h"

#include <QImage>
#include <optional>

namespace installer::package {

// The attribute's value decoded as a BMP file; none when the path names no attribute. Throws
// PackageError when the value is no valid bitmap. Kept apart from PackageTree so that tools without
// pictures need not load the GUI library.
std::optional<QImage> getAttributeBitmap(const PackageTree& package, const XmlNode* start,
                                         const QByteArray& path);

} // namespace installer::package
