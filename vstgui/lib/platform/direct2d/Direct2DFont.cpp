/*
 * Builds a DirectWrite text format for a family, size and style. It takes the face from the
 * module's own collection when that holds the family, otherwise from the system collection, and
 * reads cap height and ascent from that face. createLayout turns a string into a one-line layout,
 * with underline and strikethrough taken from the style, and reports its baseline. getStringWidth
 * measures that layout by drawing it through a text renderer that has no targets.
 */
#include "vstgui/lib/platform/direct2d/Direct2DFont.h"

#include "vstgui/lib/platform/direct2d/Direct2DFactories.h"
#include "vstgui/lib/platform/direct2d/Direct2DTextRenderer.h"

#include <dwrite.h>
#include <windows.h>

#include <cmath>
#include <vector>

namespace VSTGUI
{
namespace
{

template <typename T> void release(T*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

// The matching face of `family` in `collection`, or null.
IDWriteFont* findFont(IDWriteFontCollection* collection, const std::wstring& family,
                      DWRITE_FONT_WEIGHT weight, DWRITE_FONT_STYLE fontStyle)
{
    if (!collection)
        return nullptr;
    UINT32 index = 0;
    BOOL exists = FALSE;
    // An unknown family, or a failed lookup, gives null.
    if (FAILED(collection->FindFamilyName(family.c_str(), &index, &exists)) || !exists)
        return nullptr;
    IDWriteFontFamily* fontFamily = nullptr;
    IDWriteFont* font = nullptr;
    // Takes the closest face for the weight and slant at normal stretch, so a family without a
    // bold face still yields one.
    if (SUCCEEDED(collection->GetFontFamily(index, &fontFamily)))
        fontFamily->GetFirstMatchingFont(weight, DWRITE_FONT_STRETCH_NORMAL, fontStyle, &font);
    release(fontFamily);
    return font;
}

} // namespace

std::wstring Direct2DFont::toUtf16(std::string_view text)
{
    if (text.empty())
        return {};
    // The first call measures the UTF-16 length; zero means invalid input or failure, which yields
    // an empty string.
    const int count = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(count > 0 ? count : 0), L'\0');
    if (count > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), count);
    return wide;
}

// Sizes of zero or less become 12.
Direct2DFont::Direct2DFont(const UTF8String& family, CCoord fontSize, int32 fontStyle)
    : size(fontSize > 0. ? fontSize : 12.), style(fontStyle)
{
    IDWriteFactory* dwrite = Direct2DFactories::dwrite();
    if (!dwrite)
        return;
    // An empty family name falls back to DejaVu Sans.
    const std::wstring name = toUtf16(family.empty() ? "DejaVu Sans" : family);
    const DWRITE_FONT_WEIGHT weight =
        (style & kBoldFace) ? DWRITE_FONT_WEIGHT_BOLD : DWRITE_FONT_WEIGHT_NORMAL;
    const DWRITE_FONT_STYLE slant =
        (style & kItalicFace) ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL;

    IDWriteFontCollection* collection = Direct2DFactories::moduleFonts();
    IDWriteFont* font = findFont(collection, name, weight, slant);
    moduleFace = font != nullptr;
    if (!font)
    {
        // A null collection makes CreateTextFormat use the system collection; the system lookup
        // below serves only the metrics.
        collection = nullptr;
        IDWriteFontCollection* system = nullptr;
        if (SUCCEEDED(dwrite->GetSystemFontCollection(&system, FALSE)))
        {
            font = findFont(system, name, weight, slant);
            release(system);
        }
    }
    if (font)
    {
        DWRITE_FONT_METRICS metrics{};
        font->GetMetrics(&metrics);
        // Scales design units to the font size: size 12 with a cap height of 1400 out of 2048
        // units gives about 8.2. Without a face, both values stay 0.
        if (metrics.designUnitsPerEm > 0)
        {
            capHeight = size * metrics.capHeight / metrics.designUnitsPerEm;
            ascent = size * metrics.ascent / metrics.designUnitsPerEm;
        }
        release(font);
    }
    // The format is made by name even when no face was found; when it fails it stays null, and
    // createLayout then returns null.
    if (FAILED(dwrite->CreateTextFormat(name.c_str(), collection, weight, slant, DWRITE_FONT_STRETCH_NORMAL,
                                        static_cast<FLOAT>(size), L"en-us", &format)))
        format = nullptr;
    if (format)
        format->SetWordWrapping(DWRITE_WORD_WRAPPING_NO_WRAP);
}

Direct2DFont::~Direct2DFont()
{
    release(format);
}

IDWriteTextLayout* Direct2DFont::createLayout(std::string_view text, float& baseline) const
{
    IDWriteFactory* dwrite = Direct2DFactories::dwrite();
    // The baseline defaults to the ascent and keeps that value when no layout or line metrics can
    // be had.
    baseline = static_cast<float>(ascent);
    if (!dwrite || !format)
        return nullptr;
    const std::wstring wide = toUtf16(text);
    IDWriteTextLayout* layout = nullptr;
    // A box far larger than any string, so nothing is clipped.
    if (FAILED(dwrite->CreateTextLayout(wide.c_str(), static_cast<UINT32>(wide.size()), format, 100000.f,
                                        100000.f, &layout)))
        return nullptr;
    const DWRITE_TEXT_RANGE all{0, static_cast<UINT32>(wide.size())};
    if (style & kUnderlineFace)
        layout->SetUnderline(TRUE, all);
    if (style & kStrikethroughFace)
        layout->SetStrikethrough(TRUE, all);
    DWRITE_LINE_METRICS line{};
    UINT32 lines = 0;
    // Reads the metrics of the first line only.
    if (SUCCEEDED(layout->GetLineMetrics(&line, 1, &lines)) && lines >= 1)
        baseline = line.baseline;
    return layout;
}

CCoord Direct2DFont::getStringWidth(std::string_view text) const
{
    // Empty text measures 0 without building a layout.
    if (text.empty())
        return 0.;
    float baseline = 0.f;
    IDWriteTextLayout* layout = createLayout(text, baseline);
    if (!layout)
        return 0.;
    // Measured as drawn: each glyph's advance rounded (see Direct2DTextRenderer).
    Direct2DTextRenderer measure(nullptr, nullptr);
    layout->Draw(nullptr, &measure, 0.f, 0.f);
    layout->Release();
    return measure.getWidth();
}

} // namespace VSTGUI
