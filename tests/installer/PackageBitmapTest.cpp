/*
 * Stores a real bitmap and two unusable files in a package and checks that getAttributeBitmap()
 * returns the picture, gives an empty optional for a missing file and throws for content that is
 * no bitmap.
 */
#include "installer/package/PackageBitmap.h"

#include "installer/package/PackageError.h"
#include "tests/installer/PackageBytes.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

using namespace installer;

namespace {

QByteArray bmpOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage writes only to an open device; the buffer then fills the byte array it points to.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

TEST(PackageBitmap, DecodesPackagedBitmaps) {
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    installer::package::PackageTree package;
    package.loadFromBytes(packagebytes::installerPackage(
        "", {{"bild", bmpOf(picture)}, {"kaputt", "BMkeinbild"}, {"text", "hallo"}}));

    const std::optional<QImage> image =
        getAttributeBitmap(package, package.root(), "xml.binfiles.file[1].bin");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(3, 2));
    EXPECT_EQ(image->pixel(1, 1), qRgb(10, 20, 30));
    EXPECT_FALSE(getAttributeBitmap(package, package.root(), "xml.binfiles.file[9].bin"));
    // File 2 begins with the letters BM like a bitmap but has no valid content behind them; file 3
    // lacks even those.
    EXPECT_THROW(getAttributeBitmap(package, package.root(), "xml.binfiles.file[2].bin"),
                 installer::package::PackageError);
    EXPECT_THROW(getAttributeBitmap(package, package.root(), "xml.binfiles.file[3].bin"),
                 installer::package::PackageError);
}

} // namespace
