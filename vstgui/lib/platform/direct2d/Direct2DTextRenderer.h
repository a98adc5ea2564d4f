// Draws (or only measures) a DirectWrite layout with each glyph's advance rounded to a whole
// unit, which is how the Linux text engine places glyphs: text then has the same width and its
// letters the same places on both platforms. Underlines and strike-throughs are drawn as
// rectangles.
#pragma once

#include <dwrite.h>

struct ID2D1RenderTarget;
struct ID2D1Brush;

namespace VSTGUI
{

// COM interfaces have no virtual destructor; this object lives on the stack of its user.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class Direct2DTextRenderer : public IDWriteTextRenderer
{
public:
    // Draws on `target` with `brush` when both are given; otherwise only measures.
    Direct2DTextRenderer(ID2D1RenderTarget* target, ID2D1Brush* brush);

    // The sum of the rounded advances of everything drawn so far.
    float getWidth() const { return width; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE IsPixelSnappingDisabled(void*, BOOL* disabled) override;
    HRESULT STDMETHODCALLTYPE GetCurrentTransform(void*, DWRITE_MATRIX* transform) override;
    HRESULT STDMETHODCALLTYPE GetPixelsPerDip(void*, FLOAT* pixelsPerDip) override;
    HRESULT STDMETHODCALLTYPE DrawGlyphRun(void*, FLOAT x, FLOAT y, DWRITE_MEASURING_MODE mode,
                                           const DWRITE_GLYPH_RUN* run, const DWRITE_GLYPH_RUN_DESCRIPTION*,
                                           IUnknown*) override;
    HRESULT STDMETHODCALLTYPE DrawUnderline(void*, FLOAT x, FLOAT y, const DWRITE_UNDERLINE* underline,
                                            IUnknown*) override;
    HRESULT STDMETHODCALLTYPE DrawStrikethrough(void*, FLOAT x, FLOAT y,
                                                const DWRITE_STRIKETHROUGH* strikethrough,
                                                IUnknown*) override;
    HRESULT STDMETHODCALLTYPE DrawInlineObject(void*, FLOAT, FLOAT, IDWriteInlineObject*, BOOL, BOOL,
                                               IUnknown*) override;

private:
    void line(FLOAT x, FLOAT y, FLOAT length, FLOAT offset, FLOAT thickness);

    ID2D1RenderTarget* target;
    ID2D1Brush* brush;
    // Where the next run starts (runs come in order along the line) and how far rounding moved it.
    float width{0.f};
    float shift{0.f};
};
#pragma GCC diagnostic pop

} // namespace VSTGUI
