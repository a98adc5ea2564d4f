/*
 * Builds the editor preview by copying prerendered rasters onto one canvas. The page raster goes
 * in at the top, single frames cut out of the knob and lamp strips go at fixed positions, and then
 * cairo draws the labels and four page buttons. blit picks a frame from a strip by clipping to a
 * window and shifting the source up by the frame's offset. label centres a string in a box. All
 * positions are in editor units, and the result has the page's scale.
 */
#include "EditorPreview.h"

#include "KnobStrip.h"
#include "PowerLamp.h"
#include "Shapes.h"

#include <array>
#include <string>

namespace artwork
{

namespace
{

// Paints the w x h window of source that starts sourceY units down at (x, y). The clip limits
// painting to the window, and the translate puts source row sourceY at y. Scaling by 1 /
// source.scale() shrinks the source surface by its own scale factor, so a frame at offset 31 * 96
// = 2976 units lands at the right place.
void blit(cairo_t* cr, const Raster& source, double x, double y, double w, double h, double sourceY)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_translate(cr, x, y - sourceY);
    cairo_scale(cr, 1.0 / source.scale(), 1.0 / source.scale());
    cairo_set_source_surface(cr, source.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void label(cairo_t* cr, const std::string& text, double x, double y, double w, double h, double size)
{
    TextStyle style;
    style.size = size;
    // The baseline is 0.36 * size below the box centre, so the glyphs sit roughly centred. For
    // "Input" (box at y 95, height 15, size 14) it is 102.5 + 5.04 = 107.54.
    textPath(cr, text, style, x + w / 2, y + h / 2 + size * 0.36, Align::centre);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
}

} // namespace

std::unique_ptr<Raster> EditorPreview::render(const Raster& page, const Raster& knobs, const Raster& lamp)
{
    // The canvas is 21 units taller than the 679 units copied from the page, and the grey fill
    // shows in that band wherever no button covers it.
    auto editor = std::make_unique<Raster>(741, 700, page.scale());
    cairo_t* cr = editor->context();
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
    blit(cr, page, 0, 0, 741, 679, 0);

    struct Knob
    {
        double x, y;
        const char* title;
        int frame;
    };
    // The frame index picks the value shown, since strip frame i shows i / 62 of the sweep; frame
    // 31 is exactly the centre, pointing up.
    const std::array<Knob, 4> layout{
        {{230, 105, "Input", 31}, {395, 107, "Gain", 44}, {230, 227, "Tone", 27}, {400, 227, "Volume", 36}}};
    for (const auto& k : layout)
    {
        blit(cr, knobs, k.x, k.y, KnobStrip::frameSize, KnobStrip::frameSize, k.frame * KnobStrip::frameSize);
        label(cr, k.title, k.x + 10, k.y - 10, 75, 15, 14);
    }
    // A sourceY of one frameSize selects the lamp strip's second frame.
    blit(cr, lamp, 353, 62, PowerLamp::frameSize, PowerLamp::frameSize, PowerLamp::frameSize);
    label(cr, "On/Off", 330, 96, 75, 15, 12);
    label(cr, "L", 200, 75, 20, 16, 18);

    // The page buttons under the page, "Left" selected.
    const std::array<const char*, 4> pages{"Left", "Right", "Options", "About"};
    for (int i = 0; i < 4; ++i)
    {
        // Buttons repeat every 62.5 units from x 220, so the last starts at 407.5. Each is 61.5
        // wide on half-unit coordinates, so its one-unit outline stays crisp.
        const double x = 220 + i * 62.5;
        roundedRect(cr, x + 0.5, 680.5, 61.5, 19, 2);
        const double grey = i == 0 ? 100 / 255.0 : 200 / 255.0;
        cairo_set_source_rgb(cr, grey, grey, grey);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        TextStyle style;
        // The centre of each caption is half the 62.5 spacing into its button.
        textPath(cr, pages[static_cast<std::size_t>(i)], style, x + 31.25, 694, Align::centre);
        const double ink = i == 0 ? 1.0 : 0.0;
        cairo_set_source_rgb(cr, ink, ink, ink);
        cairo_fill(cr);
    }
    return editor;
}

} // namespace artwork
