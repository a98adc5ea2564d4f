/*
 * Stores a font's name, size and style, creates the platform font through the factory on first
 * request, and drops it whenever any of the three changes so that the next request recreates it.
 * Also defines the built-in font objects that the exported constants point to.
 */
#include "vstgui/lib/CFontDesc.h"

#include "vstgui/lib/platform/IPlatformFactory.h"

namespace VSTGUI
{

// A null name becomes the empty string.
CFontDesc::CFontDesc(UTF8StringPtr fontName, CCoord fontSize, int32 fontStyle)
    : name(fontName ? fontName : ""), size(fontSize), style(fontStyle)
{
}

// Copies only the name, size and style. The base part is default-constructed, and the copy starts
// without a platform font.
CFontDesc::CFontDesc(const CFontDesc& other)
    : CBaseObject(), name(other.name), size(other.size), style(other.style)
{
}

CFontDesc::~CFontDesc() = default;

void CFontDesc::setName(UTF8StringPtr newName)
{
    name = newName ? newName : "";
    platformFont.reset();
}

void CFontDesc::setSize(CCoord newSize)
{
    size = newSize;
    platformFont.reset();
}

void CFontDesc::setStyle(int32 newStyle)
{
    style = newStyle;
    platformFont.reset();
}

// Although the method is const, it fills the mutable cache. The returned reference stays valid
// until a setter resets the cache or the description is destroyed.
const IPlatformFont& CFontDesc::getPlatformFont() const
{
    if (!platformFont)
        platformFont = getPlatformFactory().createFont(name, size, style);
    return *platformFont;
}

namespace
{
// The built-in fonts live for the whole process; their count never reaches zero because the
// static objects hold the first reference.
CFontDesc systemFont("DejaVu Sans", 12);
CFontDesc normalFontVeryBig("DejaVu Sans", 18);
CFontDesc normalFontBig("DejaVu Sans", 14);
CFontDesc normalFont("DejaVu Sans", 12);
CFontDesc normalFontSmall("DejaVu Sans", 11);
CFontDesc normalFontSmaller("DejaVu Sans", 10);
CFontDesc normalFontVerySmall("DejaVu Sans", 9);
CFontDesc symbolFont("DejaVu Sans", 13);
} // namespace

const CFontRef kSystemFont = &systemFont;
const CFontRef kNormalFontVeryBig = &normalFontVeryBig;
const CFontRef kNormalFontBig = &normalFontBig;
const CFontRef kNormalFont = &normalFont;
const CFontRef kNormalFontSmall = &normalFontSmall;
const CFontRef kNormalFontSmaller = &normalFontSmaller;
const CFontRef kNormalFontVerySmall = &normalFontVerySmall;
const CFontRef kSymbolFont = &symbolFont;

} // namespace VSTGUI
