#include "PageStrip.h"

#include "PedalPage.h"
#include "Shader.h"
#include "Shapes.h"

namespace artwork
{

std::unique_ptr<Raster> PageStrip::render(int scale)
{
    auto strip = PedalPage::renderBelow(top, height, scale);
    cairo_t* cr = strip->context();

    // The bay: a dark recess, shaded deeper at its upper edge, with a chrome lip.
    // On half pixels, so that the one-unit lip lies on whole pixels.
    const double x = 218.5;
    const double y = 1.5;
    const double w = 253.0;
    const double h = 18.0;
    roundedRect(cr, x, y, w, h, 5.5);
    cairo_pattern_t* recess = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(recess, 0.0, 0.02, 0.02, 0.02);
    cairo_pattern_add_color_stop_rgb(recess, 1.0, 0.09, 0.085, 0.08);
    cairo_set_source(cr, recess);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(recess);
    cairo_pattern_t* lip = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgb(lip, 0.0, 0.35, 0.33, 0.3);
    cairo_pattern_add_color_stop_rgb(lip, 0.5, 0.55, 0.5, 0.42);
    cairo_pattern_add_color_stop_rgb(lip, 1.0, 0.86, 0.8, 0.68);
    cairo_set_source(cr, lip);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    return strip;
}

} // namespace artwork
