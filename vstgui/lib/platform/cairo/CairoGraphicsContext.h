// Drawing on a cairo context: each primitive saves the context, sets the device clip, the
// transform and the antialiasing, draws and restores.
#pragma once

#include "vstgui/lib/platform/IPlatformGraphicsContext.h"

// A forward declaration keeps cairo.h out of this header.
typedef struct _cairo cairo_t;

namespace VSTGUI
{

// Every drawing method must pair begin and end so that no state carries over between primitives.
class CairoGraphicsContext : public IPlatformGraphicsContext
{
public:
    // Draws through `cr` (a reference is kept).
    explicit CairoGraphicsContext(cairo_t* cr);
    ~CairoGraphicsContext() override;

    void strokeLines(const DrawState& state, const LineList& lines, const CColor& color,
                     const LineSettings& line) override;
    void drawPolygon(const DrawState& state, const PointList& points, const CColor* fill,
                     const CColor* stroke, const LineSettings& line) override;
    void fillRect(const DrawState& state, const CRect& rect, const CColor& color) override;
    void strokeRect(const DrawState& state, const CRect& rect, const CColor& color,
                    const LineSettings& line) override;
    void clearRect(const DrawState& state, const CRect& rect) override;
    void fillPath(const DrawState& state, const CGraphicsPath& path, bool evenOdd, const CColor& color,
                  const CGraphicsTransform* extra) override;
    void strokePath(const DrawState& state, const CGraphicsPath& path, const CColor& color,
                    const LineSettings& line, const CGraphicsTransform* extra) override;
    void fillLinearGradient(const DrawState& state, const CGraphicsPath& path, const CGradient& gradient,
                            const CPoint& startPoint, const CPoint& endPoint, bool evenOdd,
                            const CGraphicsTransform* extra) override;
    bool drawBitmap(const DrawState& state, IPlatformBitmap& bitmap, const CRect& dest, const CPoint& offset,
                    float alpha, BitmapInterpolationQuality quality) override;
    void drawString(const DrawState& state, const IPlatformFont& font, std::string_view text,
                    const CPoint& point, const CColor& color, bool antialias) override;

    // The pointer stays valid while this object lives, since the object holds a reference; callers
    // must not destroy it.
    cairo_t* getCairo() const { return cr; }

private:
    void begin(const DrawState& state);
    void end();
    // Multiplies the colour's alpha by globalAlpha before making it the source.
    void setSourceColor(const CColor& color, float globalAlpha);
    void applyLine(const LineSettings& line);
    // Adds to the current path without clearing it; the caller then fills or strokes it.
    void addPath(const CGraphicsPath& path);

    // A reference owned by this object and released in the destructor.
    cairo_t* cr;
};

} // namespace VSTGUI
