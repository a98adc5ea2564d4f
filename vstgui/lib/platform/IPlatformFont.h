// The text engine's font behind a CFontDesc (made by the platform, see IPlatformFactory).
#pragma once

#include "vstgui/lib/vstguifwd.h"

#include <string_view>

namespace VSTGUI
{

class IPlatformFont
{
public:
    virtual ~IPlatformFont() = default;

    virtual CCoord getSize() const = 0;
    virtual int32 getStyle() const = 0;
    // Ink height of "M" in view units (0 when the font has no such glyph).
    virtual CCoord getCapHeight() const = 0;
    // Logical width of `text` in view units.
    virtual CCoord getStringWidth(std::string_view text) const = 0;
};

} // namespace VSTGUI
