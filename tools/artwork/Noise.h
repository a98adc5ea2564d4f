#pragma once

#include <cstdint>

namespace artwork
{

// Deterministic procedural noise for textures: the same seed gives the same picture on every
// machine, so the generated images are reproducible byte for byte.
class Noise
{
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}

    // White noise in [0, 1) for an integer lattice point.
    double hash(int x, int y) const;
    // Smooth value noise in [0, 1) with a lattice spacing of 1.
    double value(double x, double y) const;

    // A field of soft round dents, one per unit cell at a jittered place with a jittered depth;
    // 0 on the flat, down to about -1 in the deepest dents. Smooth everywhere.
    double dents(double x, double y) const;

private:
    std::uint32_t seed_;
};

} // namespace artwork
