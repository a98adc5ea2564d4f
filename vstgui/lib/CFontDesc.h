// A font description: family name, size in view units (pixels at zoom 1) and style bits.
#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/SharedPointer.h"

#include <memory>
#include <string>

namespace VSTGUI
{

class IPlatformFont;

class CFontDesc : public CBaseObject
{
public:
    explicit CFontDesc(UTF8StringPtr name = "", CCoord size = 0., int32 style = 0);
    CFontDesc(const CFontDesc& other);
    ~CFontDesc() override;

    const UTF8String& getName() const { return name; }
    CCoord getSize() const { return size; }
    int32 getStyle() const { return style; }
    void setName(UTF8StringPtr newName);
    void setSize(CCoord newSize);
    void setStyle(int32 newStyle);

    bool operator==(const CFontDesc& other) const
    {
        return name == other.name && size == other.size && style == other.style;
    }

    // The text engine's font for this description, made on first use.
    const IPlatformFont& getPlatformFont() const;

private:
    UTF8String name;
    CCoord size;
    int32 style;
    mutable std::unique_ptr<IPlatformFont> platformFont;
};

// Built-in fonts ("~ SystemFont" and so on). They map to the DejaVu families of
// fonts-dejavu-core so that text renders the same on every machine.
extern const CFontRef kSystemFont;
extern const CFontRef kNormalFontVeryBig;
extern const CFontRef kNormalFontBig;
extern const CFontRef kNormalFont;
extern const CFontRef kNormalFontSmall;
extern const CFontRef kNormalFontSmaller;
extern const CFontRef kNormalFontVerySmall;
extern const CFontRef kSymbolFont;

} // namespace VSTGUI
