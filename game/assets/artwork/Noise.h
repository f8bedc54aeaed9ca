#pragma once

#include <cstdint>

namespace zorbel::assets::artwork {

// Smooth value noise that repeats every `period` pixels in both directions, so textures made
// from it tile without seams. Deterministic: the same seed gives the same pattern.
class PeriodicNoise {
public:
    PeriodicNoise(int period, std::uint32_t seed);

    // Octave sum in 0..1; `cells` lattice cells per period at the coarsest octave, each further
    // octave doubles the cells and halves the weight.
    double at(double x, double y, int cells, int octaves = 1) const;

private:
    double lattice(int ix, int iy, int cells, int octave) const;
    double octave(double x, double y, int cells, int octave) const;

    int period_;
    std::uint32_t seed_;
};

} // namespace zorbel::assets::artwork
