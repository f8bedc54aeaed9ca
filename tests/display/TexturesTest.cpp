// The five texture files the build draws into the program folder (the tests' working folder).

#include "game/display/SceneView.h"
#include "game/display/pictures/JpegCodec.h"

#include <cmath>
#include <gtest/gtest.h>

namespace zorbel {
namespace {

struct Spread {
    double mean = 0;   // mean brightness 0..255
    double spread = 0; // standard deviation of the brightness
    QColor average;
};

// Gathers all sums in one pass and takes the variance as the mean of the squares minus the square
// of the mean. Brightness 100 and 120 give 12200 - 110 * 110 = 100, a spread of 10. The area must
// be non-empty and lie inside the image.
Spread measure(const QImage& image, QRect area) {
    double sum = 0, squares = 0, r = 0, g = 0, b = 0;
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the area, hence <=.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const double light = (c.red() + c.green() + c.blue()) / 3.0;
            sum += light;
            squares += light * light;
            r += c.red();
            g += c.green();
            b += c.blue();
            ++n;
        }
    }
    const double mean = sum / n;
    // In an even area rounding can push the difference slightly below zero, and its square root
    // would be NaN; the clamp yields 0 instead.
    return {mean, std::sqrt(std::max(0.0, squares / n - mean * mean)),
            QColor(int(r / n), int(g / n), int(b / n))};
}

// A file that fails to load is reported with the decoder's message, and the caller goes on with a
// null image.
QImage load(const char* name) {
    QString error;
    const auto image = display::pictures::loadJpegFile(QString::fromLatin1(name), &error);
    EXPECT_TRUE(image) << name << ": " << error.toStdString();
    return image.value_or(QImage());
}

TEST(Textures, AllFiveFilesAreThere) {
    for (const auto& [index, fileName] : display::SceneView::kImageTextures) {
        const QImage image = load(fileName);
        EXPECT_GE(image.width(), 64) << fileName;
        EXPECT_EQ(image.width(), image.height()) << fileName;
    }
}

TEST(Textures, EachLooksLikeItsName) {
    const QImage stone = load("texturmondstein.jpg");
    const Spread stoneLook = measure(stone, stone.rect());
    EXPECT_GT(stoneLook.spread, 8);                               // rough
    EXPECT_GT(stoneLook.average.blue(), stoneLook.average.red()); // cool blue-grey
    EXPECT_LT(stoneLook.average.blue() - stoneLook.average.red(), 40);

    const QImage plain = load("textur_simpel.jpg");
    const Spread plainLook = measure(plain, plain.rect());
    EXPECT_GT(plainLook.mean, 235);
    EXPECT_LT(plainLook.spread, 4);

    const QImage oneColour = load("textureinfarbig.jpg");
    EXPECT_LT(measure(oneColour, oneColour.rect()).spread, 1.5);

    // Floor tiles: a darker grout frame around a light and a dark marble surface.
    const QImage light = load("fliese1.jpg");
    const QImage dark = load("fliese2.jpg");
    // Leaves out 64 pixels on every side to keep the grout out of the marble's figures; this needs
    // tiles wider and higher than 128 pixels.
    const QRect inner(64, 64, light.width() - 128, light.height() - 128);
    // The top four rows, which belong to the frame.
    const QRect grout(0, 0, light.width(), 4);
    const Spread lightInside = measure(light, inner);
    const Spread darkInside = measure(dark, inner);
    EXPECT_GT(lightInside.mean, 180);
    EXPECT_LT(darkInside.mean, 100);
    // Measured against the tile's own marble, so the contrast is checked whatever the exact
    // brightness.
    EXPECT_LT(measure(light, grout).mean, lightInside.mean - 80);
    EXPECT_GT(lightInside.spread, 3); // veins
    EXPECT_GT(darkInside.spread, 3);
}

} // namespace
} // namespace zorbel
