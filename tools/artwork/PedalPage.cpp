/*
 * Paints the pedal page and the band that continues it below. render works in painter's order:
 * floor, the enclosure's shadows, both cables, the hammered enamel body, the brushed control plate
 * with either its legend or the about text, the treadle and the name badge. The cables go before
 * the body so the box covers their jack ends, and after the shadow so they lie over it. Each
 * textured surface is sampled per point into a full-size raster and then copied in through a
 * rounded-rectangle clip. renderBelow repaints just the floor and cables for a band lower down, in
 * page coordinates.
 */
#include "PedalPage.h"

#include "Noise.h"
#include "ProductInfo.h"
#include "Shader.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace artwork
{

namespace
{

// The pedal's geometry in view units. The treadle covers the area of the invisible power switch
// and the plate the area of the knobs, the lamp and the option menus.
struct Box
{
    double x, y, w, h, radius;
    // The test is half-open, so the right and bottom edges are outside; inset shrinks the box by
    // the same amount on every side.
    bool contains(double px, double py, double inset = 0.0) const
    {
        return px >= x + inset && px < x + w - inset && py >= y + inset && py < y + h - inset;
    }
};

constexpr Box enclosure{170, 30, 392, 618, 30};
// The plate sits 16 units inside the enclosure on every side: 186 = 170 + 16 and 360 = 392 − 32.
constexpr Box plate{186, 46, 360, 298, 12};
constexpr Box treadle{217, 368, 298, 226, 16};
constexpr double lampX = 369;
constexpr double lampY = 78;
// Height of the side jacks and of each cable plug's axis.
constexpr double jackY = 196;

const Rgb enamel{0.40, 0.055, 0.05};
const Rgb ink{0.08, 0.08, 0.09};

void stageFloor(Raster& page)
{
    // A smooth pool of light around the pedal; kept free of fine texture, which would cost more in
    // the embedded pictures than it adds on screen.
    paintSupersampled(page, PedalPage::floorAt, 1);
}

void enclosureShadow(Raster& page)
{
    cairo_t* cr = page.context();
    roundedRect(cr, enclosure.x, enclosure.y, enclosure.w, enclosure.h, enclosure.radius);
    // Two shadows of the same outline: a wide soft one far offset, then a tight dark one close to
    // the box.
    dropShadow(page, 7, 12, 14, 0.85);
    roundedRect(cr, enclosure.x, enclosure.y, enclosure.w, enclosure.h, enclosure.radius);
    dropShadow(page, 2, 3, 3, 0.6);
}

// Hammered enamel: dimples of a cellular pattern, each lit from the upper left, under a glossy
// clear coat.
Sample hammered(const Noise& dimples, double x, double y)
{
    constexpr double cell = 11.0;
    constexpr double e = 0.5;
    // These are central differences half a unit either side on cells 11 units wide, scaled by 4 to
    // steepen the slopes.
    const double nx =
        (dimples.dents((x + e) / cell, y / cell) - dimples.dents((x - e) / cell, y / cell)) * 4.0;
    const double ny =
        (dimples.dents(x / cell, (y + e) / cell) - dimples.dents(x / cell, (y - e) / cell)) * 4.0;
    const double facing = 0.6 * nx + 0.7 * ny; // the dents' slopes that face the light
    // The clamp keeps shading between black and 1.5 times the enamel colour. Only slopes facing
    // the light get gloss, cubed so that it stays in small highlights.
    const double lambert = std::clamp(0.88 + facing * 0.5, 0.0, 1.5);
    const double gloss = std::pow(std::max(0.0, facing), 3.0) * 0.5;
    // broad runs from 0.92 at the enclosure's bottom to 1.08 at its top and loses up to 0.05
    // towards the right. At the top-left corner (170, 30) it is 1.08.
    const double broad = 0.92 + 0.16 * ((enclosure.y + enclosure.h - y) / enclosure.h) -
                         0.05 * ((x - enclosure.x) / enclosure.w);
    return {enamel.r * lambert * broad + gloss, enamel.g * lambert * broad + gloss * 0.9,
            enamel.b * lambert * broad + gloss * 0.85, 1};
}

void enclosureBody(Raster& page)
{
    const Noise dimples(23);
    Raster body(page.width(), page.height(), page.scale());
    paintSupersampled(
        body,
        [&](double x, double y)
        {
            // The rectangle test leaves the corners square; the rounded clip below trims them.
            if (!enclosure.contains(x, y))
                return Sample{0, 0, 0, 0};
            return hammered(dimples, x, y);
        },
        1);
    cairo_t* cr = page.context();
    roundedRect(cr, enclosure.x, enclosure.y, enclosure.w, enclosure.h, enclosure.radius);
    cairo_save(cr);
    cairo_clip(cr);
    // body has the page's pixel size, so with the identity matrix the copy is pixel for pixel.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, body.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);

    // Rounded edge of the die-cast box: bright along the top and left, dark along the bottom
    // and right, and a soft sheen band across the top.
    for (int i = 0; i < 6; ++i)
    {
        // Six one-unit outline strokes, each one unit further in, have a strength that falls from
        // 0.32 to about 0.05. This fades the edge highlight inwards. Each gradient runs from a
        // warm light at the top left, through clear in the middle, to black at the far corner at
        // 1.6 times the strength.
        const double inset = 0.5 + i;
        roundedRect(cr, enclosure.x + inset, enclosure.y + inset, enclosure.w - 2 * inset,
                    enclosure.h - 2 * inset, enclosure.radius - inset);
        cairo_pattern_t* edge = cairo_pattern_create_linear(
            enclosure.x, enclosure.y, enclosure.x + enclosure.w * 0.6, enclosure.y + enclosure.h);
        const double strength = 0.32 * (1.0 - i / 6.0);
        cairo_pattern_add_color_stop_rgba(edge, 0, 1, 0.85, 0.8, strength);
        cairo_pattern_add_color_stop_rgba(edge, 0.5, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(edge, 1, 0, 0, 0, strength * 1.6);
        cairo_set_source(cr, edge);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        cairo_pattern_destroy(edge);
    }
}

// Brushed aluminium: fine horizontal streaks, a slow shimmer along them and a broad light fall-off.
Sample brushed(const Noise& streaks, double x, double y, const Box& box)
{
    // Noise stretched 90 units along x but squeezed in y gives long horizontal streaks. The finer
    // layer is shifted 400 in y, so it samples a different region of the same noise.
    const double row = streaks.value(x / 90.0, y * 1.7) - 0.5;
    const double fine = streaks.value(x / 14.0, y * 3.1 + 400.0) - 0.5;
    const double fall = 0.08 * (1.0 - (y - box.y) / box.h) - 0.05 * ((x - box.x) / box.w);
    // A Gaussian band of extra light centred 30% down the box, with a width of 22% of its height.
    const double sheen = 0.07 * std::exp(-std::pow((y - box.y - box.h * 0.3) / (box.h * 0.22), 2.0));
    const double v = 0.73 + 0.07 * row + 0.035 * fine + fall + sheen;
    return {v * 0.985, v * 0.99, v, 1};
}

void controlPlate(Raster& page)
{
    cairo_t* cr = page.context();
    roundedRect(cr, plate.x, plate.y, plate.w, plate.h, plate.radius);
    // The shadow goes down before the metal so the plate covers its inner part.
    dropShadow(page, 1.5, 2.5, 2.5, 0.75);

    const Noise streaks(37);
    Raster metal(page.width(), page.height(), page.scale());
    paintSupersampled(
        metal,
        [&](double x, double y)
        {
            if (!plate.contains(x, y))
                return Sample{0, 0, 0, 0};
            return brushed(streaks, x, y, plate);
        },
        1);
    roundedRect(cr, plate.x, plate.y, plate.w, plate.h, plate.radius);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, metal.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);

    // Bevelled edge and an engraved border line.
    roundedRect(cr, plate.x + 0.75, plate.y + 0.75, plate.w - 1.5, plate.h - 1.5, plate.radius - 0.75);
    cairo_pattern_t* bevel =
        cairo_pattern_create_linear(plate.x, plate.y, plate.x + plate.w * 0.4, plate.y + plate.h);
    cairo_pattern_add_color_stop_rgba(bevel, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(bevel, 1, 0.2, 0.2, 0.2, 0.8);
    cairo_set_source(cr, bevel);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_pattern_destroy(bevel);

    const double inset = 7.5;
    roundedRect(cr, plate.x + inset, plate.y + inset + 0.8, plate.w - 2 * inset, plate.h - 2 * inset, 6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    roundedRect(cr, plate.x + inset, plate.y + inset, plate.w - 2 * inset, plate.h - 2 * inset, 6);
    cairo_set_source_rgba(cr, 0.15, 0.15, 0.16, 0.55);
    cairo_stroke(cr);

    // Corner screws, each turned a little differently.
    const double s = 11.5;
    screw(cr, plate.x + s, plate.y + s, 4.6, 0.35);
    screw(cr, plate.x + plate.w - s, plate.y + s, 4.6, 1.1);
    screw(cr, plate.x + s, plate.y + plate.h - s, 4.6, 0.8);
    screw(cr, plate.x + plate.w - s, plate.y + plate.h - s, 4.6, 0.1);

    // Recess for the jewel lamp.
    cairo_arc(cr, lampX, lampY, 17.2, 0, 2 * M_PI);
    // Dark at the top and light at the bottom, so the round hole reads as sunk, lit from above.
    cairo_pattern_t* recess = cairo_pattern_create_linear(lampX, lampY - 17, lampX, lampY + 17);
    cairo_pattern_add_color_stop_rgba(recess, 0, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(recess, 1, 1, 1, 1, 0.6);
    cairo_set_source(cr, recess);
    cairo_fill(cr);
    cairo_pattern_destroy(recess);
}

void plateLegend(cairo_t* cr)
{
    TextStyle small;
    small.size = 8.5;
    small.bold = true;
    small.letterSpacing = 2.4;
    // The baseline sits 14 units above the plate's bottom edge, at y 330.
    engravedText(cr, "TWO-CHANNEL VALVE DISTORTION", small, plate.x + plate.w / 2, plate.y + plate.h - 14,
                 Align::centre, ink);
}

void aboutText(cairo_t* cr)
{
    // Every about line is centred on the plate at a fixed baseline from 168 to 291.
    const double cx = plate.x + plate.w / 2;
    TextStyle title;
    title.family = "DejaVu Serif";
    title.bold = true;
    title.italic = true;
    title.size = 30;
    engravedText(cr, ProductInfo::name(), title, cx, 168, Align::centre, ink);

    TextStyle line;
    line.size = 13;
    line.letterSpacing = 0.4;
    engravedText(cr, "Two-channel valve amplifier distortion", line, cx, 192, Align::centre, ink);

    // A dark rule on a half-unit y with a light one directly below, which gives another engraved
    // line.
    cairo_move_to(cr, cx - 110, 209.5);
    cairo_line_to(cr, cx + 110, 209.5);
    cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 110, 210.5);
    cairo_line_to(cr, cx + 110, 210.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_stroke(cr);

    TextStyle detail;
    detail.size = 14;
    engravedText(cr, std::string("Version ") + ProductInfo::version(), detail, cx, 238, Align::centre, ink);
    TextStyle maker;
    maker.size = 17;
    maker.bold = true;
    maker.letterSpacing = 1.5;
    engravedText(cr, ProductInfo::vendor(), maker, cx, 268, Align::centre, ink);
    engravedText(cr, ProductInfo::webAddress(), detail, cx, 291, Align::centre, ink);
}

// Ribbed black rubber treadle in a polished frame.
void treadlePad(Raster& page)
{
    cairo_t* cr = page.context();
    roundedRect(cr, treadle.x, treadle.y, treadle.w, treadle.h, treadle.radius);
    dropShadow(page, 2, 4, 4, 0.8);

    // Chrome frame.
    roundedRect(cr, treadle.x, treadle.y, treadle.w, treadle.h, treadle.radius);
    cairo_pattern_t* chrome = cairo_pattern_create_linear(0, treadle.y, 0, treadle.y + treadle.h);
    cairo_pattern_add_color_stop_rgb(chrome, 0.0, 0.95, 0.95, 0.96);
    cairo_pattern_add_color_stop_rgb(chrome, 0.35, 0.55, 0.56, 0.58);
    cairo_pattern_add_color_stop_rgb(chrome, 0.5, 0.88, 0.88, 0.9);
    cairo_pattern_add_color_stop_rgb(chrome, 0.75, 0.42, 0.43, 0.45);
    cairo_pattern_add_color_stop_rgb(chrome, 1.0, 0.78, 0.78, 0.8);
    cairo_set_source(cr, chrome);
    cairo_fill(cr);
    cairo_pattern_destroy(chrome);

    const Box pad{treadle.x + 7, treadle.y + 7, treadle.w - 14, treadle.h - 14, treadle.radius - 6};
    const Noise rubber(59);
    // The lettering band starts 34 units above the pad's bottom; ribs stop 4 units above it so the
    // letters sit on smooth rubber.
    const double labelTop = pad.y + pad.h - 34;
    Raster surface(page.width(), page.height(), page.scale());
    paintSupersampled(
        surface,
        [&](double x, double y)
        {
            if (!pad.contains(x, y))
                return Sample{0, 0, 0, 0};
            const double speckle = 0.02 * (rubber.value(x * 0.9, y * 0.9) - 0.5);
            // Base darkness with faint speckle and a 0.03 fade from top to bottom.
            double v = 0.085 + speckle + 0.03 * (1.0 - (y - pad.y) / pad.h);
            if (y < labelTop - 4)
            {
                // Raised ribs: lit top edge, dark lower flank.
                const double phase = std::fmod(y - pad.y - 6.0 + 100.0, 10.0);
                if (phase < 1.2)
                    v += 0.16;
                else if (phase < 5.5)
                    v += 0.05 - 0.01 * phase;
                else if (phase < 7.0)
                    v -= 0.05;
            }
            return Sample{v, v, v * 1.03, 1};
        },
        2);
    roundedRect(cr, pad.x, pad.y, pad.w, pad.h, pad.radius);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, surface.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);

    // Inner shadow where the rubber meets the frame.
    roundedRect(cr, pad.x + 1, pad.y + 1, pad.w - 2, pad.h - 2, pad.radius - 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);

    // Moulded lettering at the heel of the pad.
    TextStyle mark;
    mark.bold = true;
    mark.size = 13;
    mark.letterSpacing = 5;
    std::string vendor = ProductInfo::vendor();
    // The cast to unsigned char keeps toupper's argument in its defined range for any byte.
    std::transform(vendor.begin(), vendor.end(), vendor.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    textPath(cr, vendor, mark, pad.x + pad.w / 2, pad.y + pad.h - 12, Align::centre);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.9);
    cairo_fill(cr);
    // The dark copy sits 0.8 units below the grey one, which gives a raised, moulded edge.
    textPath(cr, vendor, mark, pad.x + pad.w / 2, pad.y + pad.h - 12.8, Align::centre);
    cairo_set_source_rgba(cr, 0.36, 0.36, 0.37, 1);
    cairo_fill(cr);
}

// The product name in polished chrome letters under the treadle.
void nameBadge(cairo_t* cr)
{
    TextStyle logo;
    logo.family = "DejaVu Serif";
    logo.bold = true;
    logo.italic = true;
    logo.size = 31;
    const double cx = enclosure.x + enclosure.w / 2;
    const double baseline = 631;
    // The shadow copy goes first, 1.2 right and 2 down, then the letters over it.
    textPath(cr, ProductInfo::name(), logo, cx + 1.2, baseline + 2.0, Align::centre);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_fill(cr);
    textPath(cr, ProductInfo::name(), logo, cx, baseline, Align::centre);
    cairo_pattern_t* chrome = cairo_pattern_create_linear(0, baseline - 24, 0, baseline + 6);
    cairo_pattern_add_color_stop_rgb(chrome, 0.0, 1.0, 0.98, 0.93);
    cairo_pattern_add_color_stop_rgb(chrome, 0.45, 0.86, 0.8, 0.68);
    cairo_pattern_add_color_stop_rgb(chrome, 0.55, 0.55, 0.47, 0.36);
    cairo_pattern_add_color_stop_rgb(chrome, 1.0, 0.93, 0.88, 0.76);
    cairo_set_source(cr, chrome);
    // fill_preserve keeps the glyph path for the thin brown outline stroked next.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(chrome);
    cairo_set_source_rgba(cr, 0.2, 0.1, 0.05, 0.6);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
}

// A guitar cable plugged into a side jack, leaving the picture at its bottom edge.
void cable(Raster& page, bool left)
{
    cairo_t* cr = page.context();
    // side is −1 for the left jack and +1 for the right; the plug ends 44 units outside the wall.
    const double side = left ? -1.0 : 1.0;
    const double wall = left ? enclosure.x : enclosure.x + enclosure.w;
    const double plugEnd = wall + side * 44;

    // The cord: a thick rubber tube, drawn as layered strokes for a round look.
    auto cordPath = [&]
    {
        cairo_move_to(cr, plugEnd - side * 2, jackY);
        cairo_curve_to(cr, plugEnd + side * 70, jackY, wall + side * 110, jackY + 150, wall + side * 95,
                       jackY + 290);
        cairo_curve_to(cr, wall + side * 82, jackY + 400, wall + side * 150, jackY + 440, wall + side * 140,
                       712);
    };
    cordPath();
    cairo_set_line_width(cr, 11);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    // The copy lets the same cord be appended again for the offset shadow and for each layered
    // stroke.
    cairo_path_t* path = cairo_copy_path(cr);
    dropShadow(page, 4, 8, 6, 0);
    cairo_append_path(cr, path);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_save(cr);
    // A hard shadow of the cord, 3 right and 6 down, beneath the layers.
    cairo_translate(cr, 3, 6);
    cairo_stroke(cr);
    cairo_restore(cr);
    const double widths[] = {11, 9, 6, 3};
    const double shades[] = {0.02, 0.06, 0.11, 0.2};
    for (int i = 0; i < 4; ++i)
    {
        cairo_save(cr);
        // Each layer is narrower (11 to 3) and lighter (0.02 to 0.2), and shifted 0.6 left and 0.9
        // up per step. This puts the highlight on the upper-left flank and makes the cord look
        // round.
        cairo_translate(cr, -0.6 * i, -0.9 * i);
        cairo_append_path(cr, path);
        cairo_set_line_width(cr, widths[i]);
        cairo_set_source_rgb(cr, shades[i], shades[i], shades[i] * 1.05);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_path_destroy(path);

    // Strain relief, then the chrome barrel against the jack nut.
    const double barrelStart = wall + side * 6;
    const double barrelEnd = wall + side * 30;
    auto cylinder = [&](double x0, double x1, double half, double r0, double g0, double b0, double gloss)
    {
        // min and fabs let x0 and x1 come in either order, as they do on the left side.
        cairo_rectangle(cr, std::min(x0, x1), jackY - half, std::fabs(x1 - x0), 2 * half);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, jackY - half, 0, jackY + half);
        cairo_pattern_add_color_stop_rgb(p, 0.0, r0 * 0.6, g0 * 0.6, b0 * 0.6);
        cairo_pattern_add_color_stop_rgb(p, 0.25, r0 + gloss, g0 + gloss, b0 + gloss);
        cairo_pattern_add_color_stop_rgb(p, 0.55, r0, g0, b0);
        cairo_pattern_add_color_stop_rgb(p, 1.0, r0 * 0.3, g0 * 0.3, b0 * 0.3);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    // The drawing order matters: first the plug body, then three dark ridges on it 4, 8 and 12
    // units beyond the barrel, then the chrome barrel, then the nut. On the left the nut spans 171
    // to 164 and the barrel 164 to 140. The nut's one unit inside the wall is covered later by the
    // enclosure body.
    cylinder(barrelEnd, plugEnd, 7.5, 0.07, 0.07, 0.075, 0.18);
    for (int i = 0; i < 3; ++i)
        cylinder(barrelEnd + side * (4 + i * 4), barrelEnd + side * (5.5 + i * 4), 7.6, 0.03, 0.03, 0.03,
                 0.05);
    cylinder(barrelStart, barrelEnd, 9.5, 0.62, 0.63, 0.66, 0.38);
    cylinder(wall - side * 1, barrelStart, 12.5, 0.5, 0.5, 0.52, 0.35); // jack nut
}

} // namespace

// The floor sampler is shifted by top, and the context is translated by −top, so cables drawn in
// page coordinates land in the band. Afterwards the matrix is reset to identity scaled by scale,
// so a caller such as PageStrip draws in band units.
std::unique_ptr<Raster> PedalPage::renderBelow(int top, int bandHeight, int scale)
{
    auto band = std::make_unique<Raster>(width, bandHeight, scale);
    paintSupersampled(
        *band, [top](double x, double y) { return floorAt(x, y + top); }, 1);
    cairo_translate(band->context(), 0, -top);
    cable(*band, true);
    cable(*band, false);
    cairo_identity_matrix(band->context());
    cairo_scale(band->context(), scale, scale);
    return band;
}

Sample PedalPage::floorAt(double x, double y)
{
    // An elliptical vignette centred at (366, 330) with radii 520 and 460, slightly warm. v is
    // 0.115 at the centre and 0.045 on or beyond the ellipse; at (366, 790) dy is 1, the vignette
    // is 0 and v is 0.045.
    const double dx = (x - 366) / 520;
    const double dy = (y - 330) / 460;
    const double vignette = std::max(0.0, 1.0 - (dx * dx + dy * dy));
    const double v = 0.045 + 0.07 * vignette;
    return Sample{v * 1.05, v, v * 0.95, 1};
}

std::unique_ptr<Raster> PedalPage::render(Kind kind, int scale)
{
    auto page = std::make_unique<Raster>(width, height, scale);
    cairo_t* cr = page->context();
    stageFloor(*page);
    enclosureShadow(*page);
    cable(*page, true);
    cable(*page, false);
    enclosureBody(*page);
    controlPlate(*page);
    // Kind::about replaces the plate legend with the about lines; every other kind shows the
    // legend.
    if (kind == Kind::about)
        aboutText(cr);
    else
        plateLegend(cr);
    treadlePad(*page);
    nameBadge(cr);
    return page;
}

} // namespace artwork
