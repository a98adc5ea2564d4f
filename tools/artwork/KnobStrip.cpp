/*
 * Draws the knob film strip. render paints each frame into its own raster and copies it into the
 * strip, frame i going i * frameSize units down. drawFrame turns the value into a pointer angle
 * and layers, in this order, the engraved scale ticks, a shadow under the skirt disc, the knob
 * body shaded point by point, and the painted pointer. Each layer covers the ones before it, so
 * the order matters. knobSample chooses a zone by radius and lights it through shade, a
 * Blinn-Phong style model with a fixed light from the upper left.
 */
#include "KnobStrip.h"

#include "Shader.h"
#include "Shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace artwork
{

namespace
{

// Radii of the knob's concentric zones, outermost first. knobSample tests r against them in this
// order, so each must stay smaller than the one above it.
constexpr double centre = KnobStrip::frameSize / 2.0;
constexpr double skirtRadius = 32.0;
constexpr double capRadius = 23.0;
constexpr double faceRadius = 19.0;
constexpr double insertRadius = 12.0;

struct Vec3
{
    double x, y, z;
};

Vec3 normalise(Vec3 v)
{
    const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}

double dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

const Vec3 light = normalise({-0.55, -0.7, 0.9});
// The half vector between the light and a viewer looking down the z axis, used for the specular
// highlight.
const Vec3 halfway = normalise({light.x, light.y, light.z + 1.0});

// Shading of a surface point with the normal given by its radial and tangential tilt.
struct Material
{
    double base, diffuse, specular, shininess;
};

// Rotates the (radialTilt, tangentialTilt) slope by theta into x and y, with z fixed at 1, to get
// the normal. It returns base + diffuse * Lambert + specular * half-vector highlight, and negative
// dot products clamp to 0. For example, theta 0 with radial tilt 0.7 tilts the normal towards +x,
// away from the light's -x, so that point comes out darker.
double shade(const Material& m, double theta, double radialTilt, double tangentialTilt)
{
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const Vec3 n = normalise({c * radialTilt - s * tangentialTilt, s * radialTilt + c * tangentialTilt, 1.0});
    const double d = std::max(0.0, dot(n, light));
    const double h = std::pow(std::max(0.0, dot(n, halfway)), m.shininess);
    return m.base + m.diffuse * d + m.specular * h;
}

// The colour of the knob at a point (in view units) for a pointer angle `pointer` (radians).
Sample knobSample(double x, double y, double pointer)
{
    const double dx = x - centre;
    const double dy = y - centre;
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r > skirtRadius)
        return {0, 0, 0, 0};
    const double theta = std::atan2(dy, dx);
    // Angles measured from the pointer rotate with the knob from frame to frame, while lighting
    // uses theta and stays fixed on screen.
    const double turned = theta - pointer;

    if (r > capRadius)
    {
        // Satin black skirt, a shallow cone, with a thin bright rim at its edge.
        const Material satin{0.04, 0.1, 0.42, 14.0};
        double v = shade(satin, theta, 0.7, 0.0);
        // The outermost 1.3 units replace the cone shading with a rim that is brightest at theta =
        // -3π/4, the upper left with y down, and ranges from 0.18 to 0.46.
        if (r > skirtRadius - 1.3)
            v = 0.18 + 0.28 * std::max(0.0, -std::sin(theta + M_PI / 4.0));
        return {v, v, v * 1.02, 1};
    }
    if (r > faceRadius)
    {
        // Knurled cap wall: 24 flutes catching the light as the knob turns.
        const double phase = turned * 24.0;
        const double flute = std::sin(phase);
        const Material plastic{0.05, 0.2, 0.55, 24.0};
        // edge runs from 0 at the face to 1 at the cap radius, steepening the radial tilt from
        // 0.45 to 1.25 outwards.
        const double edge = (r - faceRadius) / (capRadius - faceRadius);
        const double v = shade(plastic, theta, 0.45 + 0.8 * edge, 0.45 * flute);
        return {v, v, v, 1};
    }
    if (r > insertRadius)
    {
        // Slightly domed top face.
        const double tilt = 0.65 * r / faceRadius;
        const Material plastic{0.05, 0.1, 0.95, 20.0};
        const double v = shade(plastic, theta, tilt, 0.0);
        return {v, v, v, 1};
    }
    // Spun aluminium insert: concentric machining rings and the anisotropic gleam of spun metal,
    // whose bright arms turn with the knob.
    const double rings = 0.035 * std::sin(r * 7.3) + 0.02 * std::sin(r * 17.9 + 1.3);
    // The even powers make each cosine lobe a pair of opposite bright arms. The strong pair peaks
    // at turned = π/4 and 5π/4, and the fainter, narrower pair lies at right angles to it.
    const double gleam = 0.34 * std::pow(std::cos(turned - M_PI / 4.0), 4.0) +
                         0.1 * std::pow(std::cos(turned + M_PI / 4.0), 8.0);
    // A linear ramp that is brighter towards the upper left, where dx + dy is negative.
    const double lit = 0.06 * (-(dx + dy) / (insertRadius * 1.4));
    double v = 0.42 + gleam + rings + lit;
    // The outer 0.9 units of the insert override all of the above with a flat dark value.
    if (r > insertRadius - 0.9)
        v = 0.25; // chamfer shadow around the insert
    return {v, v * 0.995, v * 0.98, 1};
}

// Draws eleven ticks at tenths of the sweep, and i 0, 5 and 10 are longer major ticks. Tick 5
// falls at 135 + 135 = 270 degrees, straight up. Each tick is stroked twice: first a
// half-transparent white copy 0.7 units lower, then the dark mark on top, so only a light sliver
// shows beneath it.
void drawScale(cairo_t* cr)
{
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i <= 10; ++i)
    {
        const double a = (KnobStrip::startAngleDegrees + KnobStrip::rangeDegrees * i / 10.0) * M_PI / 180.0;
        const bool major = i % 5 == 0;
        const double inner = 36.0;
        const double outer = major ? 41.5 : 39.5;
        // Engraved: a light lower edge under the dark mark.
        for (int pass = 0; pass < 2; ++pass)
        {
            const double shift = pass == 0 ? 0.7 : 0.0;
            cairo_move_to(cr, centre + inner * std::cos(a), centre + inner * std::sin(a) + shift);
            cairo_line_to(cr, centre + outer * std::cos(a), centre + outer * std::sin(a) + shift);
            cairo_set_line_width(cr, major ? 2.2 : 1.5);
            if (pass == 0)
                cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
            else
                cairo_set_source_rgba(cr, 0.08, 0.08, 0.09, 0.9);
            cairo_stroke(cr);
        }
    }
    cairo_restore(cr);
}

// Rotating by pointer lets each segment run along +x. Each segment gets a wider translucent black
// stroke first as an outline, then the cream stroke. The segments span 13.2 to 18.2 and 24.6 to
// 30.2, leaving the fluted wall (19 to 23) bare.
void drawPointer(cairo_t* cr, double pointer)
{
    cairo_save(cr);
    cairo_translate(cr, centre, centre);
    cairo_rotate(cr, pointer);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Painted cream line over the top face, continued on the skirt.
    const std::array<std::array<double, 3>, 2> segments{
        {{insertRadius + 1.2, faceRadius - 0.8, 2.6}, {capRadius + 1.6, skirtRadius - 1.8, 2.4}}};
    for (const auto& seg : segments)
    {
        cairo_move_to(cr, seg[0], 0);
        cairo_line_to(cr, seg[1], 0);
        cairo_set_line_width(cr, seg[2] + 1.0);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
        cairo_stroke(cr);
        cairo_move_to(cr, seg[0], 0);
        cairo_line_to(cr, seg[1], 0);
        cairo_set_line_width(cr, seg[2]);
        cairo_set_source_rgb(cr, 0.96, 0.93, 0.84);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

} // namespace

void KnobStrip::drawFrame(Raster& frame, double value)
{
    cairo_t* cr = frame.context();
    // Value 0 gives 135 degrees, 0.5 gives 270 (up) and 1 gives 405, the same as 45 degrees.
    const double pointer = (startAngleDegrees + rangeDegrees * value) * M_PI / 180.0;
    drawScale(cr);
    // The skirt disc, offset 1.5 right and 3.5 down, is the current path when dropShadow runs. The
    // body painted next covers everything but the offset part.
    cairo_arc(cr, centre + 1.5, centre + 3.5, skirtRadius, 0, 2 * M_PI);
    dropShadow(frame, 0, 0, 3.5, 0.7);
    paintSupersampled(frame, [pointer](double x, double y) { return knobSample(x, y, pointer); });
    drawPointer(cr, pointer);
}

// Frame i gets value i / (frameCount - 1), from 0 at the top to 1 at the bottom. The copy resets
// the matrix to identity, so the vertical offset is in device pixels, hence i * frameSize * scale.
std::unique_ptr<Raster> KnobStrip::render(int scale)
{
    auto strip = std::make_unique<Raster>(frameSize, frameSize * frameCount, scale);
    cairo_t* cr = strip->context();
    for (int i = 0; i < frameCount; ++i)
    {
        Raster frame(frameSize, frameSize, scale);
        drawFrame(frame, static_cast<double>(i) / (frameCount - 1));
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, frame.surface(), 0, static_cast<double>(i) * frameSize * scale);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return strip;
}

} // namespace artwork
