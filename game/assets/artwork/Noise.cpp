/*
 * Produces repeatable noise by hashing the corners of a grid, blending between them and summing
 * ever finer grids. Grid indices are wrapped before hashing, so points one period apart read the
 * same corners and get the same value. Nothing is stored but period and seed.
 */
#include "game/assets/artwork/Noise.h"

#include <cmath>

namespace zorbel::assets::artwork {

namespace {

std::uint32_t mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

double smooth(double t) {
    return t * t * (3 - 2 * t);
}

// The second modulo handles negative indices: wrap(-1, 4) gives 3, where % alone gives -1.
int wrap(int i, int n) {
    return ((i % n) + n) % n;
}

} // namespace

PeriodicNoise::PeriodicNoise(int period, std::uint32_t seed)
    : period_(period)
    , seed_(seed) {}

double PeriodicNoise::lattice(int ix, int iy, int cells, int octave) const {
    // Chained hashing keeps neighbouring lattice points independent of each other.
    std::uint32_t key = mix(seed_ + static_cast<std::uint32_t>(octave));
    key = mix(key + static_cast<std::uint32_t>(wrap(ix, cells)));
    key = mix(key + static_cast<std::uint32_t>(wrap(iy, cells)));
    // The low 24 bits divided by 2^24 give a value from 0 up to but not including 1.
    return (key & 0xffffffU) / double(0x1000000);
}

double PeriodicNoise::octave(double x, double y, int cells, int octave) const {
    const double u = x / period_ * cells;
    const double v = y / period_ * cells;
    const int ix = static_cast<int>(std::floor(u));
    const int iy = static_cast<int>(std::floor(v));
    // Easing flattens the slope at grid lines, which would otherwise show as creases.
    const double fx = smooth(u - ix);
    const double fy = smooth(v - iy);
    const double top =
        lattice(ix, iy, cells, octave) * (1 - fx) + lattice(ix + 1, iy, cells, octave) * fx;
    const double bottom =
        lattice(ix, iy + 1, cells, octave) * (1 - fx) + lattice(ix + 1, iy + 1, cells, octave) * fx;
    return top * (1 - fy) + bottom * fy;
}

double PeriodicNoise::at(double x, double y, int cells, int octaves) const {
    double sum = 0;
    double weight = 1;
    double total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += weight * octave(x, y, cells << o, o);
        total += weight;
        weight /= 2;
    }
    // Dividing by the summed weights, 1.5 for two octaves, keeps the result in 0..1. At least one
    // octave is needed, or this is 0 / 0.
    return sum / total;
}

} // namespace zorbel::assets::artwork
