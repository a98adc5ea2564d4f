#include "AppIcon.h"

#include "PowerLamp.h"
#include "Shapes.h"

namespace artwork
{

namespace
{
const Rgb enamel{0.40, 0.055, 0.05};
const Rgb enamelDark{0.18, 0.02, 0.02};
const Rgb chrome{0.86, 0.87, 0.89};
const Rgb chromeDark{0.42, 0.43, 0.46};
const Rgb cream{0.95, 0.91, 0.80};
} // namespace

std::unique_ptr<Raster> AppIcon::render(int scale)
{
    auto icon = std::make_unique<Raster>(size, size, scale);
    cairo_t* cr = icon->context();

    // Chrome rim: a vertical gradient, light above.
    roundedRect(cr, 2, 2, size - 4, size - 4, 12);
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 2, 0, size - 2);
    cairo_pattern_add_color_stop_rgb(rim, 0, chrome.r, chrome.g, chrome.b);
    cairo_pattern_add_color_stop_rgb(rim, 1, chromeDark.r, chromeDark.g, chromeDark.b);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);

    // Enamel face: lit from the upper left.
    roundedRect(cr, 5, 5, size - 10, size - 10, 9.5);
    cairo_pattern_t* face = cairo_pattern_create_radial(22, 18, 4, 32, 32, 40);
    cairo_pattern_add_color_stop_rgb(face, 0, enamel.r * 1.35, enamel.g * 1.35, enamel.b * 1.35);
    cairo_pattern_add_color_stop_rgb(face, 0.6, enamel.r, enamel.g, enamel.b);
    cairo_pattern_add_color_stop_rgb(face, 1, enamelDark.r, enamelDark.g, enamelDark.b);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);

    // The lit lamp (the lower frame of the lamp's strip), centred in the upper half.
    const auto lamp = PowerLamp::render(scale);
    const double lampX = (size - PowerLamp::frameSize * 0.75) / 2;
    cairo_save(cr);
    cairo_translate(cr, lampX, 8);
    cairo_scale(cr, 0.75, 0.75);
    cairo_rectangle(cr, 0, 0, PowerLamp::frameSize, PowerLamp::frameSize);
    cairo_clip(cr);
    cairo_scale(cr, 1.0 / scale, 1.0 / scale);
    cairo_set_source_surface(cr, lamp->surface(), 0, -PowerLamp::frameSize * scale);
    cairo_paint(cr);
    cairo_restore(cr);

    // A cream "3" below it, as on the pedal's badge.
    TextStyle style;
    style.bold = true;
    style.size = 24;
    textPath(cr, "3", style, size / 2.0, 55, Align::centre);
    setColour(cr, cream);
    cairo_fill(cr);
    return icon;
}

} // namespace artwork
