/*
 * Provides cairo and Pango drawing helpers shared by the artwork. roundedRect and textPath only
 * append to the current path, leaving the fill to the caller. dropShadow consumes the current path
 * and renders it into a separate blurred raster before compositing that raster back. engravedText
 * builds the text path twice to draw a light offset copy under the ink.
 */
#include "Shapes.h"

#include <pango/pangocairo.h>

#include <cmath>

namespace artwork
{

void setColour(cairo_t* cr, Rgb c, double alpha)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

Rgb mixColour(Rgb a, Rgb b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    // The radius is capped at half the shorter side. For w 10, h 4 and radius 5 this gives r 2, so
    // both short ends become semicircles.
    const double r = std::fmin(radius, std::fmin(w, h) / 2.0);
    // A new sub-path stops cairo from drawing a line from the current point to the first arc.
    cairo_new_sub_path(cr);
    // The corners are traced clockwise in y-down space, starting at the top right.
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2.0, 0.0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0.0, M_PI / 2.0);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2.0, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void dropShadow(Raster& target, double dx, double dy, double radius, double alpha)
{
    cairo_t* cr = target.context();
    // The path is copied and then cleared, so the caller's path is consumed.
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_new_path(cr);

    // The shadow raster has the same size and scale as the target, so its view-unit space lines up
    // with the target's.
    Raster shadow(target.width(), target.height(), target.scale());
    cairo_t* s = shadow.context();
    cairo_translate(s, dx, dy);
    cairo_append_path(s, path);
    cairo_set_source_rgba(s, 0, 0, 0, alpha);
    cairo_fill(s);
    // The blur acts on the whole shadow raster, so it softens the shadow's edges.
    shadow.blur(radius);
    cairo_path_destroy(path);

    cairo_save(cr);
    // The identity matrix places the shadow pixel for pixel; cairo_restore brings back the
    // caller's transform.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, shadow.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void screw(cairo_t* cr, double cx, double cy, double radius, double slotAngle)
{
    cairo_save(cr);
    // Countersink shadow ring.
    cairo_arc(cr, cx, cy, radius + 1.0, 0, 2 * M_PI);
    // The gradient runs dark at the upper left to light at the lower right, the opposite of the
    // dome's lighting, so the ring reads as a recess.
    cairo_pattern_t* ring = cairo_pattern_create_linear(cx - radius, cy - radius, cx + radius, cy + radius);
    cairo_pattern_add_color_stop_rgba(ring, 0, 0, 0, 0, 0.55);
    cairo_pattern_add_color_stop_rgba(ring, 1, 1, 1, 1, 0.45);
    cairo_set_source(cr, ring);
    cairo_fill(cr);
    cairo_pattern_destroy(ring);

    // Domed head lit from the upper left.
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_pattern_t* dome =
        cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4, radius * 0.1, cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(dome, 0, 0.97, 0.97, 0.95);
    cairo_pattern_add_color_stop_rgb(dome, 0.45, 0.72, 0.72, 0.72);
    cairo_pattern_add_color_stop_rgb(dome, 1, 0.32, 0.32, 0.33);
    cairo_set_source(cr, dome);
    cairo_fill(cr);
    cairo_pattern_destroy(dome);

    // Cross slot: a dark groove with a light lower edge.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, slotAngle);
    const double len = radius * 0.72;
    // The slot is never narrower than 0.9 units.
    const double w = std::fmax(0.9, radius * 0.26);
    for (int arm = 0; arm < 2; ++arm)
    {
        // A light bar drawn 0.35 units lower is then covered by the dark bar, leaving a 0.35-unit
        // light strip along the groove's lower edge. The 90° turn at the end of the loop makes the
        // second arm.
        cairo_rectangle(cr, -len, -w / 2.0 + 0.35, 2 * len, w);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
        cairo_rectangle(cr, -len, -w / 2.0, 2 * len, w);
        cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.85);
        cairo_fill(cr);
        cairo_rotate(cr, M_PI / 2.0);
    }
    cairo_restore(cr);
}

double textPath(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y, Align align)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    cairo_font_options_t* options = cairo_font_options_create();
    // With hinting off, the outlines are not snapped to the pixel grid.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, style.family.c_str());
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    // An absolute size makes style.size count in the context's user units.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    // Attributes are attached only when extra spacing is requested.
    if (style.letterSpacing != 0.0)
    {
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(
            attrs, pango_attr_letter_spacing_new(static_cast<int>(style.letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_text(layout, text.c_str(), -1);

    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double width = logical.width / static_cast<double>(PANGO_SCALE);
    // The baseline is measured from the layout's top. Moving to y − baseline puts the baseline at
    // y.
    const double baseline = pango_layout_get_baseline(layout) / static_cast<double>(PANGO_SCALE);
    double left = x;
    // For example, centred text 40 units wide at x 100 starts at 80.
    if (align == Align::centre)
        left = x - width / 2.0;
    else if (align == Align::right)
        left = x - width;
    cairo_move_to(cr, left, y - baseline);
    pango_cairo_layout_path(cr, layout);
    // The glyph outlines are already in cr's path, so the layout can be freed.
    g_object_unref(layout);
    return width;
}

void engravedText(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y,
                  Align align, Rgb ink)
{
    // The light copy is filled 0.8 units lower, and the ink on top leaves its lower edge showing.
    textPath(cr, text, style, x, y + 0.8, align);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    textPath(cr, text, style, x, y, align);
    setColour(cr, ink);
    cairo_fill(cr);
}

} // namespace artwork
