#include "display/pictures/JpegCodec.h"

#include <QColor>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage quarteredImage() {
    QImage image(64, 48, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 32, 24, Qt::red);
    painter.fillRect(32, 0, 32, 24, Qt::green);
    painter.fillRect(0, 24, 32, 24, Qt::blue);
    painter.fillRect(32, 24, 32, 24, Qt::white);
    return image;
}

bool near(QRgb actual, QColor expected) {
    return std::abs(qRed(actual) - expected.red()) < 12 &&
           std::abs(qGreen(actual) - expected.green()) < 12 &&
           std::abs(qBlue(actual) - expected.blue()) < 12;
}

} // namespace

TEST(JpegCodec, RoundTripKeepsSizeAndColours) {
    const QByteArray encoded = encodeJpeg(quarteredImage(), 80);
    ASSERT_FALSE(encoded.isEmpty());
    EXPECT_TRUE(encoded.startsWith("\xFF\xD8"));

    QString error;
    const auto decoded = decodeJpeg(encoded, &error);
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
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            noisy.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * y) & 255, (x ^ y) * 2 & 255));
    EXPECT_LT(encodeJpeg(noisy, 20).size(), encodeJpeg(noisy, 95).size());
}

TEST(JpegCodec, DamagedDataIsRefused) {
    const QByteArray good = encodeJpeg(quarteredImage(), 80);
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
        EXPECT_FALSE(decodeJpeg(c.data, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}

TEST(JpegCodec, MissingFileIsAnError) {
    QString error;
    EXPECT_FALSE(loadJpegFile("/nonexistent/picture.jpg", &error));
    EXPECT_FALSE(error.isEmpty());
}
