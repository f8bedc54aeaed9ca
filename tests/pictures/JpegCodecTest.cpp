/*
 * Checks the JPEG encoder and decoder against each other and against files made to fail. Round
 * trips must keep size and colours; cut, crafted and many-scan files must come back without a
 * picture and with a message, whose text, where it is compared, shows which bound refused them.
 * Calls without limits use the decoder's defaults, the others pass a PictureLimits that brings a
 * bound within reach of a small picture.
 */
#include "game/display/pictures/JpegCodec.h"

#include "tests/pictures/JpegCrafting.h"

#include <QColor>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The tests sample points at least 16 pixels away from the inner borders, clear of colours
// bleeding across them.
QImage quarteredImage() {
    QImage image(64, 48, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 32, 24, Qt::red);
    painter.fillRect(32, 0, 32, 24, Qt::green);
    painter.fillRect(0, 24, 32, 24, Qt::blue);
    painter.fillRect(32, 24, 32, 24, Qt::white);
    return image;
}

// JPEG is lossy, so each channel may be off by up to 11: 244 passes for 255, 243 does not.
bool near(QRgb actual, QColor expected) {
    return std::abs(qRed(actual) - expected.red()) < 12 &&
           std::abs(qGreen(actual) - expected.green()) < 12 &&
           std::abs(qBlue(actual) - expected.blue()) < 12;
}

} // namespace

TEST(JpegCodec, RoundTripKeepsSizeAndColours) {
    const QByteArray encoded = zorbel::display::pictures::encodeJpeg(quarteredImage(), 80);
    ASSERT_FALSE(encoded.isEmpty());
    EXPECT_TRUE(encoded.startsWith("\xFF\xD8"));

    QString error;
    const auto decoded = zorbel::display::pictures::decodeJpeg(encoded, &error);
    ASSERT_TRUE(decoded) << error.toStdString();
    EXPECT_EQ(decoded->size(), QSize(64, 48));
    EXPECT_EQ(decoded->format(), QImage::Format_RGB32);
    EXPECT_TRUE(near(decoded->pixel(8, 8), Qt::red));
    EXPECT_TRUE(near(decoded->pixel(56, 8), Qt::green));
    EXPECT_TRUE(near(decoded->pixel(8, 40), Qt::blue));
    EXPECT_TRUE(near(decoded->pixel(56, 40), Qt::white));
}

TEST(JpegCodec, QualityChangesTheSize) {
    QImage noisy(128, 128, QImage::Format_RGB32);
    // Busy pixels leave much detail for a low quality to discard; at (10, 20) the channels are 78,
    // 200 and 60.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            noisy.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * y) & 255, (x ^ y) * 2 & 255));
    EXPECT_LT(zorbel::display::pictures::encodeJpeg(noisy, 20).size(),
              zorbel::display::pictures::encodeJpeg(noisy, 95).size());
}

TEST(JpegCodec, DamagedDataIsRefused) {
    const QByteArray good = zorbel::display::pictures::encodeJpeg(quarteredImage(), 80);
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"no JPEG", QByteArray("GIF89a not a jpeg at all")},
        {"header only", good.left(20)},
        {"truncated scan", good.left(good.size() / 2)},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(zorbel::display::pictures::decodeJpeg(c.data, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}

TEST(JpegCodec, MissingFileIsAnError) {
    QString error;
    EXPECT_FALSE(zorbel::display::pictures::loadJpegFile("/nonexistent/picture.jpg", &error));
    EXPECT_FALSE(error.isEmpty());
}

// The crafted file is some 600 bytes; decoding all the pixels its frame claims took 400 MB.
TEST(JpegCodec, PicturesBeyondTheLimitsAreRefusedFromTheirHeader) {
    QString error;
    // The exact message matters: the scan of this file is also far too short, so another error
    // would mean that decoding had got past the size check.
    EXPECT_FALSE(
        zorbel::display::pictures::decodeJpeg(jpegWithHiddenFrameSize(10000, 10000), &error));
    EXPECT_EQ(error, "JPEG picture too large");

    // The bounds are 64 pixels a side, 4096 pixels in all, working memory and scans. A picture
    // exactly at the first two passes; 100 x 1 has few pixels and is refused for its side alone.
    const zorbel::display::pictures::PictureLimits limits{64, 64 * 64, 1024 * 1024, 16};
    QImage largest(64, 64, QImage::Format_RGB32);
    largest.fill(Qt::red);
    const auto atTheLimit =
        decodeJpeg(zorbel::display::pictures::encodeJpeg(largest, 80), &error, limits);
    ASSERT_TRUE(atTheLimit) << error.toStdString();
    EXPECT_EQ(atTheLimit->size(), QSize(64, 64));
    for (const QSize size : {QSize(65, 64), QSize(64, 65), QSize(100, 1)}) {
        // Cleared so that the message of the round before cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(
            decodeJpeg(jpegWithHiddenFrameSize(size.width(), size.height()), &error, limits))
            << size.width() << " x " << size.height();
        EXPECT_EQ(error, "JPEG picture too large");
    }
}

// Within the limits, a scan that stops at a marker long before the picture is complete is damage,
// like a file that ends early, and not a licence to decode the rest as grey.
TEST(JpegCodec, DataEndingBeforeThePictureIsRefused) {
    QString error;
    // 16 million pixels pass the default limits, but the scan holds one 8 x 8 block where the
    // frame claims 250,000.
    EXPECT_FALSE(
        zorbel::display::pictures::decodeJpeg(jpegWithHiddenFrameSize(4000, 4000), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_NE(error, "JPEG picture too large");
}

TEST(JpegCodec, ProgressivePicturesAreBoundedInScansAndMemory) {
    const QByteArray usual = progressiveJpeg(quarteredImage(), 3); // 10 scans
    QString error;
    const auto decoded = zorbel::display::pictures::decodeJpeg(usual, &error);
    ASSERT_TRUE(decoded) << error.toStdString();
    EXPECT_TRUE(near(decoded->pixel(8, 8), Qt::red));
    EXPECT_TRUE(near(decoded->pixel(56, 40), Qt::white));

    const zorbel::display::pictures::PictureLimits tenScans{65535, 1'000'000, 1024 * 1024, 10};
    // The scan bound is inclusive: 1 + 3 x 3 = 10 scans pass, 1 + 3 x 4 = 13 do not.
    EXPECT_TRUE(decodeJpeg(usual, &error, tenScans));
    EXPECT_FALSE(decodeJpeg(progressiveJpeg(quarteredImage(), 4), &error, tenScans)); // 13 scans
    EXPECT_EQ(error, "JPEG picture with too many scans");
    EXPECT_FALSE(zorbel::display::pictures::decodeJpeg(progressiveJpeg(quarteredImage(), 63),
                                                       &error)); // 190 scans
    EXPECT_EQ(error, "JPEG picture with too many scans");

    // A progressive picture keeps all its coefficients in libjpeg's working memory (a small one
    // gets by with a few rows of them); a baseline one needs next to none.
    const QImage larger = quarteredImage().scaled(512, 384);
    // 512 x 384 is 196,608 pixels, in 10 scans, inside the other bounds, so only the memory bound
    // of one byte can cause the refusal.
    const zorbel::display::pictures::PictureLimits noMemory{65535, 1'000'000, 1, 100};
    error.clear();
    EXPECT_FALSE(decodeJpeg(progressiveJpeg(larger, 3), &error, noMemory));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(decodeJpeg(zorbel::display::pictures::encodeJpeg(larger, 80), &error, noMemory))
        << error.toStdString();
}
