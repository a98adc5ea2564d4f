// What CDrawContext draws through: one surface of the platform (a window's back buffer, an
// image). CDrawContext keeps the transforms, clip and settings; each call here gets what it
// needs of them and draws one primitive, leaving no state behind.
#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/CColor.h"
#include "vstgui/lib/CGraphicsPath.h"
#include "vstgui/lib/CGraphicsTransform.h"
#include "vstgui/lib/CLineStyle.h"
#include "vstgui/lib/CRect.h"

#include <string_view>
#include <utility>
#include <vector>

namespace VSTGUI
{

class IPlatformBitmap;
class IPlatformFont;
class CGradient;

class IPlatformGraphicsContext : public CBaseObject
{
public:
    // Where and how a primitive lands: `transform` takes local units to device pixels, `clip` is
    // in device pixels (never empty), `globalAlpha` multiplies every colour's alpha.
    struct DrawState
    {
        CGraphicsTransform transform;
        CRect clip;
        bool antialias{false};
        float globalAlpha{1.f};
    };
    struct LineSettings
    {
        CCoord width{1.};
        const CLineStyle* style{nullptr};
    };
    using LineList = std::vector<std::pair<CPoint, CPoint>>;
    using PointList = std::vector<CPoint>;

    // Lines as given (already aligned by the caller), stroked in one go.
    virtual void strokeLines(const DrawState& state, const LineList& lines, const CColor& color,
                             const LineSettings& line) = 0;
    // An open polyline (stroked) or a closed polygon (filled, then stroked when `stroke`).
    virtual void drawPolygon(const DrawState& state, const PointList& points, const CColor* fill,
                             const CColor* stroke, const LineSettings& line) = 0;
    virtual void fillRect(const DrawState& state, const CRect& rect, const CColor& color) = 0;
    virtual void strokeRect(const DrawState& state, const CRect& rect, const CColor& color,
                            const LineSettings& line) = 0;
    // Makes the rectangle fully transparent.
    virtual void clearRect(const DrawState& state, const CRect& rect) = 0;
    // `extra` (may be null) is applied to the path before the state's transform.
    virtual void fillPath(const DrawState& state, const CGraphicsPath& path, bool evenOdd,
                          const CColor& color, const CGraphicsTransform* extra) = 0;
    virtual void strokePath(const DrawState& state, const CGraphicsPath& path, const CColor& color,
                            const LineSettings& line, const CGraphicsTransform* extra) = 0;
    virtual void fillLinearGradient(const DrawState& state, const CGraphicsPath& path,
                                    const CGradient& gradient, const CPoint& startPoint,
                                    const CPoint& endPoint, bool evenOdd,
                                    const CGraphicsTransform* extra) = 0;
    // Image pixel (offset.x + i, offset.y + j) at (dest.left + i, dest.top + j), in image units of
    // the bitmap's scale factor, clipped to `dest`. Answers false when nothing could be drawn (an
    // image that cannot be decoded), before touching the surface.
    virtual bool drawBitmap(const DrawState& state, IPlatformBitmap& bitmap, const CRect& dest,
                            const CPoint& offset, float alpha, BitmapInterpolationQuality quality) = 0;
    // `point` is the start of the baseline.
    virtual void drawString(const DrawState& state, const IPlatformFont& font, std::string_view text,
                            const CPoint& point, const CColor& color, bool antialias) = 0;
};

} // namespace VSTGUI
