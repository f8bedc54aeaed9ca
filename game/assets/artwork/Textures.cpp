#include "game/assets/artwork/Artwork.h"
#include "game/assets/artwork/Canvas.h"
#include "game/assets/artwork/Noise.h"

#include <QtMath>
#include <algorithm>
#include <functional>

namespace zorbel::assets::artwork {

namespace {

constexpr int kPeriod = kTextureTileSize - 1;

QRgb mixColours(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    const auto channel = [t](int from, int to) {
        return static_cast<int>(from + (to - from) * t + 0.5);
    };
    return qRgb(channel(a.red(), b.red()), channel(a.green(), b.green()),
                channel(a.blue(), b.blue()));
}

// Paints one period and repeats its first row and column at the far edges, which is what the
// overlapped tiling of a textured panel expects.
QImage makeTile(const std::function<QRgb(int x, int y)>& shade) {
    QImage tile = canvas::opaqueImage({kTextureTileSize, kTextureTileSize}, Qt::black);
    for (int y = 0; y < kTextureTileSize; ++y) {
        auto* line = reinterpret_cast<QRgb*>(tile.scanLine(y));
        for (int x = 0; x < kTextureTileSize; ++x)
            line[x] = shade(x % kPeriod, y % kPeriod);
    }
    return tile;
}

QImage parchment() {
    const PeriodicNoise clouds(kPeriod, 11);
    const PeriodicNoise grain(kPeriod, 12);
    return makeTile([&](int x, int y) {
        const double soft = clouds.at(x, y, 4, 4);
        const double fine = grain.at(x, y, 64, 2);
        return mixColours(QColor(255, 246, 224), QColor(232, 206, 160),
                          soft * 0.55 + fine * 0.35 - 0.05);
    });
}

// Four horizontal planks per tile, each with its own grain offset and shade, and a dark seam
// between them.
QImage wood() {
    constexpr int kPlankHeight = kPeriod / 4;
    const PeriodicNoise warp(kPeriod, 21);
    const PeriodicNoise streaks(kPeriod, 22);
    return makeTile([&](int x, int y) {
        const int plank = y / kPlankHeight;
        const double offset = 0.37 * plank;
        const double rings =
            0.5 + 0.5 * qSin(2 * M_PI *
                             (y * 4.0 / kPeriod + offset + 1.4 * warp.at(x + 40 * plank, y, 2, 3)));
        // Sampling y faster than x stretches the fine streaks along the grain.
        const double fibre = streaks.at(x, 8.0 * y, 8, 2);
        double shade = rings * 0.6 + fibre * 0.45 - 0.1 + (plank % 2 ? 0.08 : -0.04);
        const int row = y % kPlankHeight;
        if (row == 0)
            shade = 1.25;
        else if (row == 1)
            shade -= 0.25;
        return mixColours(QColor(210, 156, 98), QColor(118, 70, 32), shade);
    });
}

QImage felt() {
    const PeriodicNoise fluff(kPeriod, 31);
    const PeriodicNoise patches(kPeriod, 32);
    return makeTile([&](int x, int y) {
        const double t = fluff.at(x, y, 64, 2) * 0.7 + patches.at(x, y, 4, 2) * 0.5 - 0.1;
        return mixColours(QColor(72, 142, 88), QColor(34, 92, 52), t);
    });
}

} // namespace

QImage texture(Texture kind) {
    switch (kind) {
    case Texture::Parchment:
        return parchment();
    case Texture::Wood:
        return wood();
    case Texture::Felt:
        return felt();
    }
    return {};
}

} // namespace zorbel::assets::artwork
