// Drawing on a Direct2D render target (an offscreen WIC bitmap's, a window DC's, ...). Each
// primitive pushes the device clip, sets the transform and antialiasing, draws and pops, leaving
// the target as it found it. Pictures are drawn through Direct2D copies made for the target and
// text through DirectWrite (see Direct2DBitmap, Direct2DFont).
#pragma once

#include "vstgui/lib/SharedPointer.h"
#include "vstgui/lib/platform/IPlatformGraphicsContext.h"
#include "vstgui/lib/platform/direct2d/Direct2DRenderTarget.h"

struct ID2D1Geometry;
struct ID2D1RenderTarget;

// windows.h, when included before this, names a function DrawState through a macro.
#undef DrawState

namespace VSTGUI
{

class Direct2DGraphicsContext : public IPlatformGraphicsContext
{
public:
    // Draws on `target` (a reference is kept) inside a frame the caller has begun and will end;
    // `deviceId` identifies the target for the pictures' copies (Direct2DRenderTarget::getDeviceId;
    // any number that changes whenever the target is made again).
    Direct2DGraphicsContext(ID2D1RenderTarget* target, unsigned long long deviceId);
    // Draws one frame on `owner`'s target: begins it now and ends it when the context goes.
    explicit Direct2DGraphicsContext(const SharedPointer<Direct2DRenderTarget>& owner);
    ~Direct2DGraphicsContext() override;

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

    ID2D1RenderTarget* getTarget() const { return target; }

private:
    bool begin(const DrawState& state, const CGraphicsTransform* extra = nullptr);
    void end();
    // Strokes `geometry` in `color` with the line's width and caps, between begin and end.
    void strokeGeometry(ID2D1Geometry* geometry, const CColor& color, float globalAlpha,
                        const LineSettings& line);

    SharedPointer<Direct2DRenderTarget> owner;
    ID2D1RenderTarget* target{nullptr};
    unsigned long long deviceId{0};
};

} // namespace VSTGUI
