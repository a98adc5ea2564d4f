/*
 * Implements an IDWriteTextRenderer that lives on the stack and that DirectWrite calls once per
 * glyph run and per decoration while a layout is drawn. Each run is drawn with its advances
 * rounded. The drift that rounding causes is carried in shift, so later runs and decorations start
 * where the rounded text ended rather than where DirectWrite placed them.
 */
#include "vstgui/lib/platform/direct2d/Direct2DTextRenderer.h"

#include <d2d1.h>

#include <cmath>
#include <vector>

namespace VSTGUI
{

Direct2DTextRenderer::Direct2DTextRenderer(ID2D1RenderTarget* rt, ID2D1Brush* b) : target(rt), brush(b) {}

HRESULT STDMETHODCALLTYPE Direct2DTextRenderer::QueryInterface(REFIID riid, void** object)
{
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDWritePixelSnapping) ||
        riid == __uuidof(IDWriteTextRenderer))
    {
        *object = static_cast<IDWriteTextRenderer*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// Snapping is turned off so the positions DirectWrite passes stay unrounded; the rounding is done
// on the advances here instead.
HRESULT STDMETHODCALLTYPE Direct2DTextRenderer::IsPixelSnappingDisabled(void*, BOOL* disabled)
{
    *disabled = TRUE;
    return S_OK;
}

// Measuring without a target reports the identity transform.
HRESULT STDMETHODCALLTYPE Direct2DTextRenderer::GetCurrentTransform(void*, DWRITE_MATRIX* transform)
{
    D2D1_MATRIX_3X2_F m = D2D1::Matrix3x2F::Identity();
    if (target)
        target->GetTransform(&m);
    *transform = {m._11, m._12, m._21, m._22, m._31, m._32};
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Direct2DTextRenderer::GetPixelsPerDip(void*, FLOAT* pixelsPerDip)
{
    *pixelsPerDip = 1.f;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Direct2DTextRenderer::DrawGlyphRun(void*, FLOAT x, FLOAT y,
                                                             DWRITE_MEASURING_MODE mode,
                                                             const DWRITE_GLYPH_RUN* run,
                                                             const DWRITE_GLYPH_RUN_DESCRIPTION*, IUnknown*)
{
    // Worked example: three advances of 7.4 round to 7 each. The rounded total is 21 and the
    // natural total is 22.2, so shift drops by 1.2 and the next run is drawn 1.2 to the left of
    // the x DirectWrite gives.
    std::vector<FLOAT> advances(run->glyphCount);
    float natural = 0.f, rounded = 0.f;
    for (UINT32 i = 0; i < run->glyphCount; ++i)
    {
        // A run without an advance array counts as zero width.
        const FLOAT advance = run->glyphAdvances ? run->glyphAdvances[i] : 0.f;
        advances[i] = std::round(advance);
        natural += advance;
        rounded += advances[i];
    }
    // In measure-only mode nothing is drawn, but width and shift still accumulate below.
    if (target && brush && run->glyphCount > 0)
    {
        DWRITE_GLYPH_RUN copy = *run;
        copy.glyphAdvances = advances.data();
        target->DrawGlyphRun(D2D1::Point2F(x + shift, y), &copy, brush, mode);
    }
    // shift accumulates over every run, since runs arrive in order along the line.
    shift += rounded - natural;
    width += rounded;
    return S_OK;
}

void Direct2DTextRenderer::line(FLOAT x, FLOAT y, FLOAT length, FLOAT offset, FLOAT thickness)
{
    // shift is applied here too, so underlines and strike-throughs stay under the moved glyphs.
    if (target && brush)
        target->FillRectangle(D2D1::RectF(x + shift, y + offset, x + shift + length, y + offset + thickness),
                              brush);
}

HRESULT STDMETHODCALLTYPE Direct2DTextRenderer::DrawUnderline(void*, FLOAT x, FLOAT y,
                                                              const DWRITE_UNDERLINE* underline, IUnknown*)
{
    // Only the length is rounded; offset and thickness stay as DirectWrite gives them.
    line(x, y, std::round(underline->width), underline->offset, underline->thickness);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Direct2DTextRenderer::DrawStrikethrough(void*, FLOAT x, FLOAT y,
                                                                  const DWRITE_STRIKETHROUGH* strikethrough,
                                                                  IUnknown*)
{
    line(x, y, std::round(strikethrough->width), strikethrough->offset, strikethrough->thickness);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE Direct2DTextRenderer::DrawInlineObject(void*, FLOAT, FLOAT, IDWriteInlineObject*,
                                                                 BOOL, BOOL, IUnknown*)
{
    // Inline objects are neither drawn nor counted in the width.
    return S_OK;
}

} // namespace VSTGUI
