// A Pango font for drawing on cairo, with its cap height.
#pragma once

#include "vstgui/lib/platform/IPlatformFont.h"

typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace VSTGUI
{

class CairoFont : public IPlatformFont
{
public:
    CairoFont(const UTF8String& family, CCoord size, int32 style);
    ~CairoFont() override;
    CairoFont(const CairoFont&) = delete;
    CairoFont& operator=(const CairoFont&) = delete;

    PangoFontDescription* getDescription() const { return description; }
    CCoord getSize() const override { return size; }
    int32 getStyle() const override { return style; }
    CCoord getCapHeight() const override { return capHeight; }
    CCoord getStringWidth(std::string_view text) const override;
    // A layout of `text` in this font for `cr` (the caller unrefs it).
    PangoLayout* createLayout(cairo_t* cr, std::string_view text) const;

private:
    PangoFontDescription* description;
    CCoord size;
    int32 style;
    CCoord capHeight{0.};
};

} // namespace VSTGUI
