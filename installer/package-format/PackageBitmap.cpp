/*
 * Looks up a package attribute and decodes its bytes as a BMP image, keeping a missing attribute
 * (no result) apart from a damaged one (an exception).
 */
#include "installer/package-format/PackageBitmap.h"

#include "installer/package-format/PackageError.h"

namespace installer {

std::optional<QImage> getAttributeBitmap(const TXML& package, const XmlNode* start,
                                         const QByteArray& path) {
    const QByteArray* value = package.findAttributeValue(start, path);
    if (!value)
        return std::nullopt;
    QImage image;
    // An empty value fails the signature test too, so it throws instead of counting as missing.
    if (!value->startsWith("BM") || !image.loadFromData(*value, "BMP"))
        throw PackageError(QStringLiteral("Ungültiges Bitmap"));
    return image;
}

} // namespace installer
