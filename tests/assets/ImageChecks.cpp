/*
 * Measures pictures pixel by pixel for the artwork tests. Every function first converts its
 * picture to one common format through the same helper, so the callers may pass any format and
 * their own image is left unchanged.
 */
#include "tests/assets/ImageChecks.h"

#include <cmath>
#include <utility>
#include <vector>

namespace imagechecks {

namespace {

// This format holds colours not multiplied by alpha, and a picture without an alpha channel comes
// out with alpha 255 everywhere.
QImage straight(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

double opaqueShare(const QImage& image, int minAlpha) {
    const QImage plain = straight(image);
    int count = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            count += qAlpha(plain.pixel(x, y)) >= minAlpha;
    // The picture needs at least one pixel, because its area is the divisor.
    return double(count) / (plain.width() * plain.height());
}

int darkBlobs(const QImage& image, int maxGrey, int minArea) {
    const QImage plain = straight(image);
    const int width = plain.width();
    const int height = plain.height();
    // One flag for each pixel, row after row: in a picture 10 wide, index 23 is x 3, y 2.
    std::vector<char> dark(width * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = plain.pixel(x, y);
            dark[y * width + x] = qAlpha(pixel) >= 200 && qGray(pixel) < maxGrey;
        }
    int blobs = 0;
    std::vector<std::pair<int, int>> stack;
    for (int start = 0; start < width * height; ++start) {
        if (!dark[start])
            continue;
        int area = 0;
        // A flag is cleared when its pixel goes onto the stack, not when it comes off. Otherwise a
        // pixel with several dark neighbours would be stacked and counted more than once.
        dark[start] = 0;
        stack.push_back({start % width, start / width});
        while (!stack.empty()) {
            const auto [x, y] = stack.back();
            stack.pop_back();
            ++area;
            const std::pair<int, int> next[] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& [nx, ny] : next) {
                if (nx < 0 || ny < 0 || nx >= width || ny >= height || !dark[ny * width + nx])
                    continue;
                dark[ny * width + nx] = 0;
                stack.push_back({nx, ny});
            }
        }
        // Specks below the limit are dropped: with minArea 20, an area of 19 adds nothing and one
        // of 20 adds one.
        blobs += area >= minArea;
    }
    return blobs;
}

double greySpread(const QImage& image) {
    const QImage plain = straight(image);
    const double mean = meanGrey(plain, plain.rect());
    double sum = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
            const double d = qGray(plain.pixel(x, y)) - mean;
            sum += d * d;
        }
    // Half the pixels at 100 and half at 110 give a mean of 105 and a spread of 5.
    return std::sqrt(sum / (plain.width() * plain.height()));
}

double meanGrey(const QImage& image, const QRect& area) {
    const QImage plain = straight(image);
    double sum = 0;
    // The bottom and right of a QRect are inclusive: top 2 and height 5 read rows 2 to 6. The area
    // must not be empty and must lie inside the picture; alpha plays no part.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += qGray(plain.pixel(x, y));
    return sum / (area.width() * area.height());
}

bool hasOpaqueWhite(const QImage& image) {
    const QImage plain = straight(image);
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) == 0xffffffffU)
                return true;
    return false;
}

} // namespace imagechecks
