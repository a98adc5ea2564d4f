/*
 * Renders the power lamp procedurally. lampSample maps a point in view units within one frame to a
 * straight-alpha colour: transparent outside the bezel radius, a chrome ring between the bezel and
 * jewel radii, and a faceted jewel inside. drawFrame supersamples that function into one frame,
 * and render stacks the unlit and lit frames into a single strip. The geometry constants below are
 * shared by all three.
 */
#include "PowerLamp.h"

#include "Shader.h"

#include <algorithm>
#include <cmath>

namespace artwork
{

namespace
{

// With frameSize 32 the lamp is centred at (16, 16) in view units.
constexpr double centre = PowerLamp::frameSize / 2.0;
constexpr double bezelRadius = 15.6;
constexpr double jewelRadius = 10.8;
constexpr double tableRadius = 4.6;
constexpr int facets = 10;

Sample lampSample(double x, double y, bool lit)
{
    const double dx = x - centre;
    const double dy = y - centre;
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r > bezelRadius)
        return {0, 0, 0, 0};
    const double theta = std::atan2(dy, dx);
    // The cosine is 1 when theta is -3π/4, where dx and dy are both negative, which is the upper
    // left in y-down coordinates; it is -1 at the lower right.
    const double towardLight = std::cos(theta + 3.0 * M_PI / 4.0); // 1 at the upper left

    if (r > jewelRadius)
    {
        // Chrome bezel: a rounded ring that mirrors a bright sky above and a dark floor below.
        const double across = (r - jewelRadius) / (bezelRadius - jewelRadius); // 0 inner .. 1 outer
        const double bulge = std::sin(across * M_PI);
        // A linear term flips sign across the ring: on the lit side the outer edge is brighter
        // than the inner, and on the lower right the reverse. The bulge term rounds the ring's
        // profile.
        double v = 0.45 + 0.4 * towardLight * (across - 0.5) * 2.0 + 0.25 * bulge * towardLight;
        // The 12th power narrows the highlight to the upper left, and multiplying by bulge fades
        // it at both edges of the ring.
        v += 0.35 * std::pow(std::max(0.0, std::cos(theta + 3.0 * M_PI / 4.0)), 12.0) * bulge;
        // The outermost 0.7 unit is darkened to make a rim, and the innermost 0.6 unit becomes a
        // flat dark groove that overrides every term above.
        if (r > bezelRadius - 0.7)
            v *= 0.45;
        if (r < jewelRadius + 0.6)
            v = 0.12;
        return {v * 0.97, v * 0.98, v, 1};
    }

    // Faceted jewel: a flat table in the middle and ten sloped facets around it, each facet lit
    // according to its orientation; lit, the lamp glows from within.
    double facetLight;
    if (r < tableRadius)
        facetLight = 0.55;
    else
    {
        // Splits the full turn into 10 equal sectors. For example, theta = 0 gives π / (0.2π) = 5,
        // so sector 5 has a centre angle of 5.5 × 0.2π − π = 0.1π.
        const double sector = std::floor((theta + M_PI) / (2.0 * M_PI / facets));
        const double facetAngle = (sector + 0.5) * (2.0 * M_PI / facets) - M_PI;
        // The light depends only on the sector's centre angle, so each facet is flat-shaded; the
        // value ranges from 0.05 to 0.85.
        facetLight = 0.45 + 0.4 * std::cos(facetAngle + 3.0 * M_PI / 4.0);
    }
    // Depth runs from 0 at the centre to 1 at the jewel's edge.
    const double depth = r / jewelRadius;
    double red, green, blue;
    if (lit)
    {
        // glow falls from 1 at the centre to 0.45 at the edge. Green and blue use higher powers,
        // so they fall off faster, which turns the centre orange and the edge deep red. At the
        // centre the table gives red 1.066, green ≈ 0.587 and blue ≈ 0.330; paintSupersampled
        // clamps red to 1.
        const double glow = 1.0 - 0.55 * depth * depth;
        red = 0.7 + 0.3 * glow + 0.12 * facetLight;
        green = 0.02 + 0.5 * std::pow(glow, 3.0) + 0.22 * facetLight * facetLight;
        blue = 0.02 + 0.28 * std::pow(glow, 4.0) + 0.1 * facetLight * facetLight;
    }
    else
    {
        red = 0.22 + 0.2 * facetLight - 0.08 * depth;
        green = 0.03 + 0.03 * facetLight;
        blue = 0.03 + 0.035 * facetLight;
    }
    // Specular glint on the upper-left facets.
    const double gx = dx + 4.2;
    // The glint is centred 4.2 units left of and 4.6 units above the lamp's centre. It is narrower
    // vertically than horizontally (0.6 against 0.35), and the same amount is added to all
    // channels, so it whitens.
    const double gy = dy + 4.6;
    const double glint = std::exp(-(gx * gx * 0.35 + gy * gy * 0.6));
    red += 0.9 * glint;
    green += 0.9 * glint;
    blue += 0.9 * glint;
    return {red, green, blue, 1};
}

} // namespace

void PowerLamp::drawFrame(Raster& frame, bool lit)
{
    // A grid of 4 means 16 samples per device pixel.
    paintSupersampled(
        frame, [lit](double x, double y) { return lampSample(x, y, lit); }, 4);
}

std::unique_ptr<Raster> PowerLamp::render(int scale)
{
    // The strip is one frame wide and two frames high.
    auto strip = std::make_unique<Raster>(frameSize, 2 * frameSize, scale);
    cairo_t* cr = strip->context();
    for (int i = 0; i < 2; ++i)
    {
        Raster frame(frameSize, frameSize, scale);
        // Frame 0, on top, is unlit; frame 1, below it, is lit.
        drawFrame(frame, i == 1);
        cairo_save(cr);
        // The identity matrix makes the offset below count in device pixels rather than in the
        // scaled view units; cairo_restore brings the context's scale back.
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, frame.surface(), 0, static_cast<double>(i) * frameSize * scale);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return strip;
}

} // namespace artwork
