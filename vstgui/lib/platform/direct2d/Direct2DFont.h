// A DirectWrite font: the face from the faces the module carries when it is among them (else the
// system's), with its cap height, measured and laid out like the Linux text (natural, unhinted
// metrics).
#pragma once

#include "vstgui/lib/platform/IPlatformFont.h"

#include <string>
#include <string_view>

struct IDWriteTextFormat;
struct IDWriteTextLayout;

namespace VSTGUI
{

class Direct2DFont : public IPlatformFont
{
public:
    Direct2DFont(const UTF8String& family, CCoord size, int32 style);
    ~Direct2DFont() override;
    Direct2DFont(const Direct2DFont&) = delete;
    Direct2DFont& operator=(const Direct2DFont&) = delete;

    CCoord getSize() const override { return size; }
    int32 getStyle() const override { return style; }
    CCoord getCapHeight() const override { return capHeight; }
    CCoord getStringWidth(std::string_view text) const override;

    // A layout of `text` on one line (the caller releases it), or null; `baseline` gets the
    // distance from its top to the baseline.
    IDWriteTextLayout* createLayout(std::string_view text, float& baseline) const;
    // Whether the face came from the faces the module carries.
    bool isModuleFace() const { return moduleFace; }

    static std::wstring toUtf16(std::string_view text);

private:
    IDWriteTextFormat* format{nullptr};
    CCoord size;
    int32 style;
    CCoord capHeight{0.};
    CCoord ascent{0.};
    bool moduleFace{false};
};

} // namespace VSTGUI
