/*
 * Hashes lattice corners to repeatable values and blends them into smooth noise that repeats after
 * a whole number of cells. Both public methods go through the private at(), which mixes the four
 * lattice() corners around a point. Nothing changes after construction, so the same seed, period
 * and position give the same value.
 */
#include "tools/texture-gen/Noise.h"

#include <cmath>

namespace texturegen {

TileableNoise::TileableNoise(std::uint32_t seed, int period)
    : seed_(seed)
    , period_(period) {}

double TileableNoise::lattice(int x, int y, int period) const {
    // The % operator keeps the sign of v, so the second step is needed for negatives: with period
    // 4, -1 becomes -1, then 3. A period of 0 is not allowed.
    const auto wrap = [period](int v) {
        return ((v % period) + period) % period;
    };
    // A small integer hash (lowbias32) keeps the values independent of the platform's rand().
    std::uint32_t h = seed_ ^ (static_cast<std::uint32_t>(wrap(x)) * 0x9E3779B1u) ^
                      (static_cast<std::uint32_t>(wrap(y)) * 0x85EBCA77u);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h / 4294967295.0;
}

double TileableNoise::at(double x, double y, int period) const {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const auto smooth = [](double t) {
        return t * t * (3 - 2 * t);
    };
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double top = lattice(ix, iy, period) * (1 - tx) + lattice(ix + 1, iy, period) * tx;
    const double bottom =
        lattice(ix, iy + 1, period) * (1 - tx) + lattice(ix + 1, iy + 1, period) * tx;
    return top * (1 - ty) + bottom * ty;
}

double TileableNoise::at(double x, double y) const {
    return at(x, y, period_);
}

double TileableNoise::fractal(double x, double y, int octaves) const {
    double sum = 0;
    double weight = 0.5;
    double total = 0;
    int scale = 1;
    for (int octave = 0; octave < octaves; ++octave) {
        // The period grows with the scale so that all octaves join at the same seam: period 4 at
        // scale 2 wraps after 8 finer cells, again 4 units of x.
        sum += weight * at(x * scale, y * scale, period_ * scale);
        total += weight;
        weight *= 0.5;
        scale *= 2;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875; dividing by that restores the full range. At
    // least one octave is needed.
    return sum / total;
}

} // namespace texturegen
