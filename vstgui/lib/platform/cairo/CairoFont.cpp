#include "vstgui/lib/platform/cairo/CairoFont.h"

#include "vstgui/lib/platform/ModuleFonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace VSTGUI
{
namespace
{

// Metrics unhinted, so that widths scale linearly with the size and equal what is drawn at
// any zoom.
cairo_font_options_t* textFontOptions()
{
    static cairo_font_options_t* options = []
    {
        cairo_font_options_t* o = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
        return o;
    }();
    return options;
}

// Offers the faces the module carries (ModuleFonts) to fontconfig as application fonts, beside the
// system's, so that a machine without the face still draws the same letters. Fontconfig and Pango
// open fonts by path: each face is an anonymous in-memory file (memfd) kept open for the
// process's life, reached as /proc/self/fd/N. Where the system has the same face, both are the
// same file and draw the same pixels.
void offerModuleFaces()
{
    static std::mutex lock;
    static unsigned offered = ~0u;
    static std::vector<const unsigned char*> files;
    std::lock_guard<std::mutex> guard(lock);
    const unsigned generation = ModuleFonts::getGeneration();
    if (generation == offered)
        return;
    offered = generation;
    bool added = false;
    for (const ModuleFonts::File& file : ModuleFonts::get())
    {
        if (std::find(files.begin(), files.end(), file.data) != files.end())
            continue;
        files.push_back(file.data);
        const int fd = memfd_create("toolkit-face", MFD_CLOEXEC);
        if (fd < 0)
            continue;
        size_t written = 0;
        while (written < file.size)
        {
            const ssize_t n = write(fd, file.data + written, file.size - written);
            if (n <= 0)
                break;
            written += static_cast<size_t>(n);
        }
        const std::string path = "/proc/self/fd/" + std::to_string(fd);
        if (written != file.size ||
            !FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path.c_str())))
        {
            close(fd);
            continue;
        }
        added = true;
    }
    // A font map that has already listed the fonts lists them again.
    if (added)
        pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(pango_cairo_font_map_get_default()));
}

PangoContext* measuringContext()
{
    static thread_local PangoContext* context = []
    {
        PangoContext* c = pango_font_map_create_context(pango_cairo_font_map_get_default());
        pango_cairo_context_set_font_options(c, textFontOptions());
        return c;
    }();
    return context;
}

void applyStyleAttributes(PangoLayout* layout, int32 style)
{
    if ((style & (kUnderlineFace | kStrikethroughFace)) == 0)
        return;
    PangoAttrList* list = pango_attr_list_new();
    if (style & kUnderlineFace)
        pango_attr_list_insert(list, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (style & kStrikethroughFace)
        pango_attr_list_insert(list, pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, list);
    pango_attr_list_unref(list);
}

} // namespace

CairoFont::CairoFont(const UTF8String& family, CCoord fontSize, int32 fontStyle)
    : description(pango_font_description_new()), size(fontSize), style(fontStyle)
{
    offerModuleFaces();
    pango_font_description_set_family(description, family.empty() ? "DejaVu Sans" : family.c_str());
    pango_font_description_set_absolute_size(description, (size > 0. ? size : 12.) * PANGO_SCALE);
    pango_font_description_set_weight(description,
                                      (style & kBoldFace) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description,
                                     (style & kItalicFace) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

    PangoLayout* layout = pango_layout_new(measuringContext());
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, "M", 1);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    capHeight = static_cast<CCoord>(ink.height) / PANGO_SCALE;
    g_object_unref(layout);
}

CairoFont::~CairoFont()
{
    pango_font_description_free(description);
}

CCoord CairoFont::getStringWidth(std::string_view text) const
{
    if (text.empty())
        return 0.;
    PangoLayout* layout = pango_layout_new(measuringContext());
    pango_layout_set_font_description(layout, description);
    applyStyleAttributes(layout, style);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return static_cast<CCoord>(logical.width) / PANGO_SCALE;
}

PangoLayout* CairoFont::createLayout(cairo_t* cr, std::string_view text) const
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), textFontOptions());
    pango_layout_context_changed(layout);
    pango_layout_set_font_description(layout, description);
    applyStyleAttributes(layout, style);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    return layout;
}

} // namespace VSTGUI
