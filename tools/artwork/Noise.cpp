/*
 * Implements the seeded noise. hash scrambles the lattice point and the seed through nested rounds
 * of mix and keeps the top 24 bits as a fraction. value blends the hashes of the four surrounding
 * lattice points with smoothstep weights. dents sums one jittered Gaussian dip from each cell of
 * the surrounding 3 x 3 block. The only state is the seed, so equal inputs always give equal
 * results.
 */
#include "Noise.h"

#include <cmath>

namespace artwork
{

namespace
{

std::uint32_t mix(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

double smooth(double t)
{
    // 3t² − 2t³ is 0 and 1 at the ends with zero slope there, so value noise has no creases at
    // cell borders.
    return t * t * (3.0 - 2.0 * t);
}

} // namespace

double Noise::hash(int x, int y) const
{
    const std::uint32_t h = mix(static_cast<std::uint32_t>(x) * 0x9e3779b1u ^
                                mix(static_cast<std::uint32_t>(y) * 0x85ebca77u ^ seed_));
    // h >> 8 keeps 24 bits, at most 16777215, so dividing by 2^24 stays below 1.
    return (h >> 8) * (1.0 / 16777216.0);
}

double Noise::value(double x, double y) const
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double top = hash(ix, iy) + (hash(ix + 1, iy) - hash(ix, iy)) * tx;
    const double bottom = hash(ix, iy + 1) + (hash(ix + 1, iy + 1) - hash(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

double Noise::dents(double x, double y) const
{
    const int cx = static_cast<int>(std::floor(x));
    const int cy = static_cast<int>(std::floor(y));
    double height = 0.0;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
        {
            const double px = cx + i + 0.15 + 0.7 * hash(cx + i, cy + j);
            // The offsets on the arguments give the y jitter and the depth hashes that are
            // independent of the x jitter of the same cell.
            const double py = cy + j + 0.15 + 0.7 * hash(cy + j + 7919, cx + i - 104729);
            const double depth = 0.6 + 0.4 * hash(cx + i + 31337, cy + j + 271);
            const double dx = x - px;
            const double dy = y - py;
            height -= depth * std::exp(-(dx * dx + dy * dy) * 4.5);
        }
    return height;
}

} // namespace artwork
