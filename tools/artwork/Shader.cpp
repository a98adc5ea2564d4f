/*
 * Antialiases procedural shapes by sampling a colour function several times per device pixel,
 * averaging the samples with premultiplied weights, and compositing the average over the pixels
 * already in the raster.
 */
#include "Shader.h"

#include <algorithm>
#include <cmath>

namespace artwork
{

void paintSupersampled(Raster& target, const std::function<Sample(double x, double y)>& surface, int grid)
{
    const double s = target.scale();
    const double n = grid * grid;
    auto byte = [](double v)
    { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    target.beginPixels();
    for (int py = 0; py < target.pixelHeight(); ++py)
        for (int px = 0; px < target.pixelWidth(); ++px)
        {
            Sample sum{0, 0, 0, 0};
            for (int j = 0; j < grid; ++j)
                for (int i = 0; i < grid; ++i)
                {
                    // Samples sit at the centres of a grid × grid subdivision of the pixel and are
                    // divided by the scale to give view units. For example, with scale 2, grid 3,
                    // px 5 and i 0, x is (5 + 1/6) / 2 ≈ 2.583.
                    const Sample k = surface((px + (i + 0.5) / grid) / s, (py + (j + 0.5) / grid) / s);
                    // Colours are clamped to 0..1 and weighted by alpha, so the accumulated sums
                    // are premultiplied; alpha itself is not clamped.
                    sum.r += std::clamp(k.r, 0.0, 1.0) * k.a;
                    sum.g += std::clamp(k.g, 0.0, 1.0) * k.a;
                    sum.b += std::clamp(k.b, 0.0, 1.0) * k.a;
                    sum.a += k.a;
                }
            // Leaving fully transparent pixels untouched preserves whatever was already there.
            if (sum.a <= 0.0)
                continue;
            const double a = sum.a / n;
            std::uint32_t& dst = target.pixel(px, py);
            const double keep = 1.0 - a;
            const double da = ((dst >> 24) & 0xffu) / 255.0;
            const double dr = ((dst >> 16) & 0xffu) / 255.0;
            const double dg = ((dst >> 8) & 0xffu) / 255.0;
            const double db = (dst & 0xffu) / 255.0;
            // Source-over on premultiplied values: each channel becomes the averaged source plus
            // the destination times (1 − a).
            dst = (byte(a + da * keep) << 24) | (byte(sum.r / n + dr * keep) << 16) |
                  (byte(sum.g / n + dg * keep) << 8) | byte(sum.b / n + db * keep);
        }
    target.endPixels();
}

} // namespace artwork
