// The text engine's font (Pango) behind a CFontDesc, with its cap height.
#pragma once

#include "vstgui/lib/vstguifwd.h"

#include <string_view>

typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace VSTGUI {

class PlatformFont {
public:
  PlatformFont(const UTF8String& family, CCoord size, int32 style);
  ~PlatformFont();
  PlatformFont(const PlatformFont&) = delete;
  PlatformFont& operator=(const PlatformFont&) = delete;

  PangoFontDescription* getDescription() const { return description; }
  CCoord getSize() const { return size; }
  int32 getStyle() const { return style; }
  // Ink height of "M" in view units (0 when the font has no such glyph).
  CCoord getCapHeight() const { return capHeight; }
  // Logical width of `text` in view units.
  CCoord getStringWidth(std::string_view text) const;
  // A layout of `text` in this font for `cr` (the caller unrefs it).
  PangoLayout* createLayout(cairo_t* cr, std::string_view text) const;

private:
  PangoFontDescription* description;
  CCoord size;
  int32 style;
  CCoord capHeight{0.};
};

} // namespace VSTGUI
