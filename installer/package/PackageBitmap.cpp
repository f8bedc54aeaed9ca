/*
 * Turns the bytes of a package attribute into an image, leaving the path lookup to the package
 * tree.
 */
#include "installer/package/PackageBitmap.h"

#include "installer/package/PackageError.h"

namespace installer::package {

std::optional<QImage> getAttributeBitmap(const PackageTree& package, const XmlNode* start,
                                         const QByteArray& path) {
    const QByteArray* value = package.findAttributeValue(start, path);
    if (!value)
        return std::nullopt;
    QImage image;
    // The format is fixed to BMP, so data in another picture format throws even if Qt could read
    // it.
    if (!value->startsWith("BM") || !image.loadFromData(*value, "BMP"))
        throw PackageError(QStringLiteral("Ungültiges Bitmap"));
    return image;
}

} // namespace installer::package
