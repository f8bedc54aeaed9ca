/*
 * Computes each picture pixel by pixel from a shading function over u and v, which run from 0 to 1
 * across the image. paint() owns the pixel loop, and each public painter passes it a lambda that
 * samples seeded noise or returns a fixed colour. The two floor tiles share paintMarbleTile() and
 * differ only in the Marble values they hand over.
 */
#include "tools/texture-gen/Textures.h"

#include "game/assets/artwork/Noise.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <functional>

namespace texturegen {

using zorbel::assets::artwork::PeriodicNoise;

namespace {

using Shader = std::function<QColor(double u, double v)>;

QImage paint(int side, const Shader& shader) {
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            // Samples at pixel centres, so u and v never reach 0 or 1: with side 64 the first is
            // 0.5 / 64, about 0.008, and the last about 0.992.
            line[x] = shader((x + 0.5) / side, (y + 0.5) / side).rgb();
        }
    }
    return image;
}

int channel(double value) {
    // Bright colours can pass 255 when lit, and QColor takes such a value as invalid: 240 * 1.12 =
    // 268.8 becomes 255.
    return std::clamp(static_cast<int>(std::lround(value)), 0, 255);
}

QColor scaled(double r, double g, double b, double factor) {
    return QColor(channel(r * factor), channel(g * factor), channel(b * factor));
}

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor(channel(a.red() + (b.red() - a.red()) * t),
                  channel(a.green() + (b.green() - a.green()) * t),
                  channel(a.blue() + (b.blue() - a.blue()) * t));
}

// Marble: veins where a turbulent sine crosses zero.
double marbleVein(const PeriodicNoise& noise, double u, double v) {
    const double turbulence = noise.at(u, v, 4, 5);
    // The sine makes two whole turns as u or v goes from 0 to 1, so the wave itself meets at
    // opposite edges.
    const double wave = std::sin((u + v) * 2 * M_PI * 2 + turbulence * 9);
    // The high power keeps veins thin: a wave of 0.1 still gives 0.53, but 0.5 only about 0.016.
    return std::pow(1 - std::abs(wave), 6);
}

// Tile with a grout frame and a slight bevel where the surface meets the grout.
QColor tile(double u, double v, const QColor& surface) {
    constexpr double kGrout = 0.018;
    constexpr double kBevel = 0.03;
    const QColor grout(72, 70, 66);
    const double edge = std::min({u, v, 1 - u, 1 - v});
    if (edge < kGrout) {
        return grout;
    }
    if (edge < kGrout + kBevel) {
        // t runs from 0 at the grout to 1 at the flat surface, so the bevel's light fades out
        // without a step. An edge distance of 0.033 gives t = 0.5.
        const double t = (edge - kGrout) / kBevel;
        // The diagonals split the tile into four triangles; the left and top ones are lit, the
        // other two darkened.
        const bool litSide = u < 0.5 ? u <= v && u <= 1 - v : false;
        const bool topSide = v < 0.5 && v <= u && v <= 1 - u;
        const double light = (litSide || topSide) ? 1.12 : 0.82;
        return mix(scaled(surface.red(), surface.green(), surface.blue(), light), surface, t);
    }
    return surface;
}

} // namespace

QImage paintMoonstone() {
    const PeriodicNoise body(1, 1);
    const PeriodicNoise flecks(1, 2);
    const PeriodicNoise veins(1, 3);
    return paint(512, [&](double u, double v) {
        const double base = body.at(u, v, 8, 6);
        double shade = 0.62 + 0.6 * base;
        const double fleck = flecks.at(u, v, 64);
        if (fleck > 0.86) {
            shade += (fleck - 0.86) * 2.2;
        }
        const double vein = std::abs(veins.at(u, v, 4, 4) - 0.5);
        if (vein < 0.012) {
            // The factor is 0.7 in the middle of a vein and reaches 0.7 + 0.012 * 25 = 1.0 at its
            // rim, so it blends into the stone.
            shade *= 0.7 + vein * 25;
        }
        return scaled(150, 158, 176, shade);
    });
}

QImage paintPlain() {
    const PeriodicNoise grain(1, 4);
    return paint(256, [&](double u, double v) {
        const double shade = 0.96 + 0.04 * grain.at(u, v, 64, 2);
        return scaled(252, 252, 248, shade);
    });
}

QImage paintOneColour() {
    return paint(64, [](double, double) { return QColor(156, 102, 56); });
}

namespace {

struct Marble {
    std::uint32_t seed;
    QColor stone;
    double cloudFloor; // darkest cloud shade
    double cloudRange; // how much lighter the clouds get
    QColor vein;
    double veinStrength;
    bool veinsAcross; // the second tile's veins run the other way
};

QImage paintMarbleTile(const Marble& marble) {
    const PeriodicNoise noise(1, marble.seed);
    // The clouds take the next seed, so marbles need seeds at least two apart to share no noise: 5
    // uses 5 and 6, 7 uses 7 and 8.
    const PeriodicNoise cloud(1, marble.seed + 1);
    return paint(512, [&](double u, double v) {
        const double shade = marble.cloudFloor + marble.cloudRange * cloud.at(u, v, 6, 4);
        const QColor stone =
            scaled(marble.stone.red(), marble.stone.green(), marble.stone.blue(), shade);
        const double vein = marble.veinsAcross ? marbleVein(noise, v, u) : marbleVein(noise, u, v);
        return tile(u, v, mix(stone, marble.vein, vein * marble.veinStrength));
    });
}

} // namespace

QImage paintLightFloorTile() {
    return paintMarbleTile(
        {5, QColor(232, 222, 200), 0.93, 0.1, QColor(150, 140, 128), 0.8, false});
}

QImage paintDarkFloorTile() {
    return paintMarbleTile({7, QColor(52, 68, 60), 0.85, 0.25, QColor(170, 186, 176), 0.7, true});
}

} // namespace texturegen
