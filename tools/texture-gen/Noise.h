#pragma once

#include <cstdint>

namespace texturegen {

// Tileable value noise: the lattice wraps after `period` cells, so a texture made from it joins
// seamlessly with its own copies on neighbouring wall and floor squares.
class TileableNoise {
public:
    TileableNoise(std::uint32_t seed, int period);

    // Smoothly interpolated lattice value in 0..1 at (x, y) in lattice cells.
    double at(double x, double y) const;
    // Sum of `octaves` layers, each twice as fine and half as strong; result in 0..1.
    double fractal(double x, double y, int octaves) const;

private:
    double lattice(int x, int y, int period) const;
    double at(double x, double y, int period) const;

    std::uint32_t seed_;
    int period_;
};

} // namespace texturegen
