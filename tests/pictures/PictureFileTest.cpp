/*
 * Checks the way from picture files to seat pictures: decoding the first image of a GIF, choosing
 * a decoder by file extension, fitting the result into a 100 x 100 square and drawing the
 * placeholders. GIFs come from writeGif, JPEGs from the codec's own encoder and good bitmaps from
 * Qt, all with known colours. PictureFileTest writes such bytes into a temporary folder before
 * loading them, because a path that does not exist yields a placeholder and not an error.
 */
#include "game/display/pictures/PictureFile.h"

#include "game/display/pictures/GifCodec.h"
#include "game/display/pictures/JpegCodec.h"
#include "game/display/pictures/Placeholders.h"
#include "game/display/pictures/SeatPicture.h"
#include "tests/pictures/GifWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Frames name these by index: 1 red, 2 green, 3 blue, 4 white.
const std::vector<QColor> kPalette = {Qt::black, Qt::red, Qt::green, Qt::blue, Qt::white};

QImage halvesImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height, Qt::red);
    painter.fillRect(width / 2, 0, width - width / 2, height, Qt::blue);
    return image;
}

template <typename Predicate> int countPixelsWhere(const QImage& image, Predicate matches) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += matches(image.pixel(x, y));
    }
    return count;
}

// The comparison includes alpha, so a transparent pixel of the same colour does not count.
int countPixels(const QImage& image, QRgb colour) {
    return countPixelsWhere(image, [colour](QRgb pixel) { return pixel == colour; });
}

// Text is drawn anti-aliased: count the pixels mostly of the text's colour.
int countTinted(const QImage& image, QRgb colour) {
    // For black text on grey 192, a pixel at 100 counts while the background, 192 away, does not.
    return countPixelsWhere(image, [colour](QRgb pixel) {
        return std::abs(qRed(pixel) - qRed(colour)) < 110 &&
               std::abs(qGreen(pixel) - qGreen(colour)) < 110 &&
               std::abs(qBlue(pixel) - qBlue(colour)) < 110;
    });
}

class PictureFileTest : public testing::Test {
protected:
    // The QFile closes as this returns, so the bytes are written out before the caller loads the
    // path.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder_;
};

TEST(GifCodecTest, FirstImageOnItsScreenWithTransparencyAndInterlace) {
    // Covers columns 2 to 4 and rows 1 to 9 of the 6 x 10 screen, its last column transparent.
    // Rows alternate red and green, so rows left in file order (0, 8, 4, ...) would be noticed:
    // the second would be red instead of green.
    GifFrame first{2, 1, 3, 9, {}, true, 4};
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 3; ++x)
            first.indices.push_back(x == 2 ? 4 : static_cast<unsigned char>(1 + y % 2));
    }
    // Fills the whole screen with blue, so that using it by mistake would show.
    const GifFrame second = fullFrame(6, 10, [](int, int) { return 3; });
    const QByteArray gif = writeGif(6, 10, kPalette, {first, second});

    QString error;
    const std::optional<QImage> image = zorbel::display::pictures::decodeGifFirstImage(gif, &error);
    ASSERT_TRUE(image) << error.toStdString();
    ASSERT_EQ(image->size(), QSize(6, 10));
    EXPECT_EQ(image->pixel(0, 0), qRgba(0, 0, 0, 0)); // outside the first image
    for (int y = 0; y < 9; ++y) {
        const QColor expected = kPalette[1 + y % 2];
        EXPECT_EQ(image->pixel(2, 1 + y), expected.rgb()) << y;
        EXPECT_EQ(image->pixel(3, 1 + y), expected.rgb()) << y;
        EXPECT_EQ(qAlpha(image->pixel(4, 1 + y)), 0) << y; // the transparent index
    }
    EXPECT_EQ(countPixels(*image, QColor(Qt::blue).rgb()), 0); // the second image is not used
}

TEST(GifCodecTest, DamagedDataIsRefusedWithAReason) {
    const QByteArray gif =
        writeGif(40, 30, kPalette, {fullFrame(40, 30, [](int x, int y) { return (x + y) % 5; })});
    // The whole file decodes, so the refusals below come from the cuts.
    ASSERT_TRUE(zorbel::display::pictures::decodeGifFirstImage(gif));

    // 13 bytes hold just the signature (6) and the screen descriptor (7); the last cut takes only
    // 40 bytes off the end.
    for (qsizetype length :
         {qsizetype{0}, qsizetype{5}, qsizetype{13}, gif.size() / 2, gif.size() - 40}) {
        QString error;
        EXPECT_FALSE(zorbel::display::pictures::decodeGifFirstImage(gif.left(length), &error))
            << length;
        EXPECT_FALSE(error.isEmpty()) << length;
    }
    // Keeps the header and the map of 256 colours at 3 bytes each; with the trailer added the file
    // ends properly but holds no image.
    QByteArray noImage = gif.left(13 + 3 * 256);
    noImage += ';';
    EXPECT_FALSE(zorbel::display::pictures::decodeGifFirstImage(noImage));
    // A screen too large to hold is refused before anything is allocated.
    QByteArray huge = gif;
    // Bytes 6 to 9 are the width and height, low byte first: 65535 x 65535, over 4 billion pixels.
    huge[6] = huge[7] = huge[8] = huge[9] = '\xff';
    EXPECT_FALSE(zorbel::display::pictures::decodeGifFirstImage(huge));
}

TEST(GifCodecTest, ScreensOverSixteenMegapixelsAreRefused) {
    const GifFrame dot = fullFrame(2, 2, [](int x, int) { return x + 1; });
    // The bound is on the product and inclusive: 16000 x 1000 is exactly 16,000,000 and passes,
    // 4000 x 4001 is 16,004,000 and does not, and 65535 x 244 is 15,990,540 and passes despite its
    // width.
    for (const auto& [screen, admitted] :
         {std::pair{QSize(16000, 1000), true}, std::pair{QSize(16001, 1000), false},
          std::pair{QSize(4000, 4001), false}, std::pair{QSize(65535, 244), true}}) {
        const QByteArray gif = writeGif(screen.width(), screen.height(), kPalette, {dot});
        const std::optional<QImage> image = zorbel::display::pictures::decodeGifFirstImage(gif);
        EXPECT_EQ(image.has_value(), admitted) << screen.width() << "x" << screen.height();
        if (image) {
            EXPECT_EQ(image->size(), screen);
        }
    }
}

TEST_F(PictureFileTest, ExtensionsDecideTheDecoder) {
    const QByteArray jpeg = zorbel::display::pictures::encodeJpeg(halvesImage(64, 32), 90);
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        halvesImage(30, 20).save(&buffer, "BMP");
    }
    const QByteArray gif =
        writeGif(8, 4, kPalette, {fullFrame(8, 4, [](int x, int) { return x < 4 ? 1 : 3; })});

    struct Case {
        const char* name;
        QByteArray bytes;
        QSize size;
    };
    for (const Case& c : {Case{"a.JPG", jpeg, {64, 32}}, Case{"b.jpeg", jpeg, {64, 32}},
                          Case{"c.Jpe", jpeg, {64, 32}}, Case{"d.bmp", bmp, {30, 20}},
                          Case{"e.GIF", gif, {8, 4}}}) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<QImage> image =
            zorbel::display::pictures::loadPictureFile(write(c.name, c.bytes), &error);
        ASSERT_TRUE(image) << error.toStdString();
        EXPECT_EQ(image->size(), c.size);
        // All the sources are red on the left and blue on the right; 200 leaves room for JPEG
        // loss.
        EXPECT_GT(qRed(image->pixel(1, 1)), 200);
        EXPECT_GT(qBlue(image->pixel(c.size.width() - 2, 1)), 200);
    }
}

// An 8-bit bitmap with two palette colours whose pixels name colour 5: Qt's painter would read
// past the palette, so the picture comes without one.
TEST_F(PictureFileTest, BitmapPixelsBeyondTheirPaletteAreGivenAColour) {
    QImage indexed(8, 4, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 0, 255)});
    indexed.fill(1);
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(indexed.save(&buffer, "BMP"));
    }
    // A bitmap's header holds the offset of its pixel data at byte 10, low byte first. Rows of 8
    // one-byte pixels need no padding, so the bytes from there on are pixels.
    const auto pixelsAt = qFromLittleEndian<quint32>(bmp.constData() + 10);
    for (qsizetype at = pixelsAt; at < bmp.size(); ++at)
        bmp[at] = 5;

    QString error;
    const std::optional<QImage> image =
        zorbel::display::pictures::loadPictureFile(write("palette.bmp", bmp), &error);
    ASSERT_TRUE(image) << error.toStdString();
    EXPECT_EQ(image->colorCount(), 0);
    EXPECT_EQ(image->size(), QSize(8, 4));
    EXPECT_EQ(zorbel::display::pictures::scaleIntoSeatPicture(*image).size(),
              QSize(zorbel::display::pictures::kSeatPictureSize,
                    zorbel::display::pictures::kSeatPictureSize));
}

TEST_F(PictureFileTest, MissingFileGivesThePlaceholderPicture) {
    // This file is never written. Unlike loadJpegFile, this loader answers a missing file with a
    // picture, so the result is set.
    const std::optional<QImage> image =
        zorbel::display::pictures::loadPictureFile(folder_.filePath("weg.jpg"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(200, 200));
    EXPECT_EQ(image->pixel(199, 199), qRgb(192, 192, 192));
    EXPECT_GT(countTinted(image->copy(0, 0, 200, 40), qRgb(0, 0, 0)), 40); // two lines of text
    EXPECT_EQ(countPixels(image->copy(0, 40, 200, 160), qRgb(192, 192, 192)), 200 * 160);
}

TEST_F(PictureFileTest, DamagedAndUnknownFilesGiveAMessage) {
    const QByteArray jpeg = zorbel::display::pictures::encodeJpeg(halvesImage(64, 32), 90);
    const QByteArray gif =
        writeGif(40, 30, kPalette, {fullFrame(40, 30, [](int x, int y) { return (x * y) % 5; })});
    // These files do get written, so they must give errors and not the placeholder. The explicit
    // 13 keeps the zero bytes inside the bitmap's data.
    for (const auto& [name, bytes] :
         {std::pair<QString, QByteArray>{"kurz.jpg", jpeg.left(jpeg.size() / 3)},
          {"kurz.gif", gif.left(gif.size() / 2)},
          {"kaputt.bmp", QByteArray("BM\x10\0\0\0garbage", 13)},
          {"leer.jpeg", QByteArray()},
          {"bild.png", QByteArray("\x89PNG")}}) {
        SCOPED_TRACE(name.toStdString());
        QString error;
        EXPECT_FALSE(zorbel::display::pictures::loadPictureFile(write(name, bytes), &error));
        // The \r ends the fixed first line; what follows it is left open here.
        EXPECT_TRUE(error.startsWith("Das Bild \"" + name + "\" konnte nicht geladen werden.\r"))
            << error.toStdString();
        QString seatError;
        EXPECT_FALSE(
            zorbel::display::pictures::makeSeatPicture(folder_.filePath(name), &seatError));
        EXPECT_EQ(seatError, error);
    }
}

TEST(SeatPictureTest, SinglePrecisionFactorPlacesTheImage) {
    struct Case {
        int width;
        int height;
        QRect rect;
    };
    // The expected sizes fit a factor of 95 / longer side rounded to single precision, with the
    // product kept more precise and cut to whole pixels. 95 / 50 is stored just below 1.9, so 50
    // gives 94.999998 and thus 94; 95 / 640 is exact and gives 95. A product in single precision
    // would round back to 95. The offset is half the rest, cut too: (100 - 95) / 2 = 2.
    for (const Case& c : {Case{400, 100, {3, 38, 94, 23}}, Case{640, 640, {2, 2, 95, 95}},
                          Case{50, 50, {3, 3, 94, 94}}, Case{100, 100, {3, 3, 94, 94}},
                          Case{95, 95, {2, 2, 95, 95}}, Case{190, 190, {2, 2, 95, 95}},
                          Case{1024, 1024, {2, 2, 95, 95}}, Case{100, 400, {38, 3, 23, 94}}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(zorbel::display::pictures::seatPictureRect(c.width, c.height), c.rect);
    }
}

TEST(SeatPictureTest, StretchesWithoutMixingColoursOnBlack) {
    // 640 x 640 lands on columns and rows 2 to 96, hence the black neighbours at 1 and 97.
    const QImage picture = zorbel::display::pictures::scaleIntoSeatPicture(halvesImage(640, 640));
    ASSERT_EQ(picture.size(), QSize(100, 100));
    EXPECT_EQ(picture.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(96, 96), qRgb(0, 0, 255));
    EXPECT_EQ(picture.pixel(97, 97), qRgb(0, 0, 0));
    const int red = countPixels(picture, qRgb(255, 0, 0));
    const int blue = countPixels(picture, qRgb(0, 0, 255));
    const int black = countPixels(picture, qRgb(0, 0, 0));
    // 9025 coloured and 975 black pixels make up all 10,000, so no mixed colour is left over.
    EXPECT_EQ(red + blue, 95 * 95);
    EXPECT_EQ(black, 100 * 100 - 95 * 95);

    // Enlarging a tiny image keeps hard edges too.
    const QImage enlarged = zorbel::display::pictures::scaleIntoSeatPicture(halvesImage(50, 50));
    EXPECT_EQ(countPixels(enlarged, qRgb(255, 0, 0)) + countPixels(enlarged, qRgb(0, 0, 255)),
              94 * 94);

    // A sliver too thin for one row leaves the picture black.
    EXPECT_EQ(countPixels(zorbel::display::pictures::scaleIntoSeatPicture(halvesImage(2000, 1)),
                          qRgb(0, 0, 0)),
              10000);
}

TEST(PlaceholderTest, LooksOfThePlaceholders) {
    const QImage chosen = zorbel::display::pictures::makeNoPictureChosen();
    ASSERT_EQ(chosen.size(), QSize(100, 100));
    // Glyph shapes depend on the fonts at hand, so text is checked by a minimum of tinted pixels,
    // and exact counts are kept for areas that must stay empty.
    EXPECT_GT(countTinted(chosen, qRgb(0, 255, 0)), 40);
    // Three lines from (5, 5) down to about 60; black above, left and below.
    EXPECT_EQ(countPixels(chosen.copy(0, 0, 100, 5), qRgb(0, 0, 0)), 500);
    EXPECT_EQ(countPixels(chosen.copy(0, 0, 5, 100), qRgb(0, 0, 0)), 500);
    EXPECT_EQ(countPixels(chosen.copy(0, 70, 100, 30), qRgb(0, 0, 0)), 3000);
    EXPECT_GT(countTinted(chosen.copy(0, 45, 100, 25), qRgb(0, 255, 0)), 15); // "gewählt"

    const QImage none = zorbel::display::pictures::makeNoPicture();
    ASSERT_EQ(none.size(), QSize(100, 100));
    EXPECT_GT(countTinted(none, qRgb(255, 255, 0)), 20);
    // Together these three leave the text rows 10 to 39, from column 10 on.
    EXPECT_EQ(countPixels(none.copy(0, 0, 100, 10), qRgb(0, 0, 0)), 1000);
    EXPECT_EQ(countPixels(none.copy(0, 0, 10, 100), qRgb(0, 0, 0)), 1000);
    EXPECT_EQ(countPixels(none.copy(0, 40, 100, 60), qRgb(0, 0, 0)), 6000);

    const QImage seat = zorbel::display::pictures::scaleIntoSeatPicture(
        zorbel::display::pictures::missingPictureFile());
    EXPECT_EQ(zorbel::display::pictures::seatPictureRect(200, 200), QRect(3, 3, 94, 94));
    // This point comes from about (100, 185) in the 200 x 200 source, well below its text.
    EXPECT_EQ(seat.pixel(50, 90), qRgb(192, 192, 192));
}

} // namespace
