// Drawing on a platform surface: transform stack, device-space clip, global state stack, and the
// primitives (lines, rectangles, ellipses, paths, gradients, bitmaps, text), each drawn through
// the platform's graphics context.
#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/CColor.h"
#include "vstgui/lib/CDrawMode.h"
#include "vstgui/lib/CFontDesc.h"
#include "vstgui/lib/CGraphicsPath.h"
#include "vstgui/lib/CGraphicsTransform.h"
#include "vstgui/lib/CLineStyle.h"
#include "vstgui/lib/CRect.h"
#include "vstgui/lib/SharedPointer.h"
#include "vstgui/lib/platform/IPlatformBitmap.h"
#include "vstgui/lib/platform/IPlatformGraphicsContext.h"

#include <string_view>
#include <utility>
#include <vector>

namespace VSTGUI
{

class CDrawContext : public CBaseObject
{
public:
    using LinePair = std::pair<CPoint, CPoint>;
    using LineList = std::vector<LinePair>;
    using PointList = std::vector<CPoint>;

    // Draws through `platformContext`. `surfaceRect` is the drawable area in device pixels;
    // `scaleFactor` is the number of device pixels per unit before any transform is pushed (1 for
    // a normal window).
    CDrawContext(const SharedPointer<IPlatformGraphicsContext>& platformContext, const CRect& surfaceRect,
                 double scaleFactor = 1.);
    // Draws into `bitmap` (one image of a CBitmap, for example a blank one), its device pixels
    // being its image pixels; null drawing context when the image cannot be drawn into.
    static SharedPointer<CDrawContext> createForBitmap(const PlatformBitmapPtr& bitmap);
    ~CDrawContext() override;

    // ---- transforms ----
    // Pushes `transform` applied before the current one (local → parent → device).
    void pushTransform(const CGraphicsTransform& transform);
    void popTransform();
    // Local units → device pixels, including the scale factor.
    const CGraphicsTransform& getCurrentTransform() const { return transforms.back(); }
    double getScaleFactor() const { return scaleFactor; }
    // One device pixel expressed in local units along x.
    CCoord getHairlineSize() const;

    // Pushes on construction, pops on destruction.
    class Transform
    {
    public:
        Transform(CDrawContext& context, const CGraphicsTransform& transform);
        ~Transform();
        Transform(const Transform&) = delete;
        Transform& operator=(const Transform&) = delete;

    private:
        CDrawContext& context;
        bool pushed;
    };

    // ---- global state (clip, alpha, draw mode, line and colour settings, font) ----
    void saveGlobalState();
    void restoreGlobalState();

    // The clip is kept in device space (the transformed, normalised rectangle, bounded by the
    // surface); reading it converts back to local units.
    void setClipRect(const CRect& clip);
    CRect& getClipRect(CRect& clip) const;
    void resetClipRect();
    const CRect& getDeviceClip() const { return state().deviceClip; }

    void setGlobalAlpha(float alpha);
    float getGlobalAlpha() const { return state().globalAlpha; }
    void setDrawMode(CDrawMode mode) { state().drawMode = mode; }
    CDrawMode getDrawMode() const { return state().drawMode; }
    void setLineWidth(CCoord width) { state().lineWidth = width; }
    CCoord getLineWidth() const { return state().lineWidth; }
    void setLineStyle(const CLineStyle& style) { state().lineStyle = style; }
    const CLineStyle& getLineStyle() const { return state().lineStyle; }
    void setFrameColor(const CColor& color) { state().frameColor = color; }
    CColor getFrameColor() const { return state().frameColor; }
    void setFillColor(const CColor& color) { state().fillColor = color; }
    CColor getFillColor() const { return state().fillColor; }
    void setFontColor(const CColor& color) { state().fontColor = color; }
    CColor getFontColor() const { return state().fontColor; }
    // size > 0 or style >= 0 draw with a copy of `font` changed accordingly.
    void setFont(CFontRef font, CCoord size = 0., int32 style = -1);
    CFontRef getFont() const { return state().font; }
    void setBitmapInterpolationQuality(BitmapInterpolationQuality quality)
    {
        state().interpolation = quality;
    }
    BitmapInterpolationQuality getBitmapInterpolationQuality() const { return state().interpolation; }

    // ---- primitives ----
    void drawLine(const CPoint& start, const CPoint& end);
    void drawLine(const LinePair& line) { drawLine(line.first, line.second); }
    void drawLines(const LineList& lines);
    void drawPolygon(const PointList& points, CDrawStyle style = kDrawStroked);
    void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked);
    void drawEllipse(const CRect& rect, CDrawStyle style = kDrawStroked);
    // Makes the rectangle fully transparent.
    void clearRect(const CRect& rect);
    void drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset = CPoint(0., 0.),
                    float alpha = 1.f);

    // A new empty path; the caller owns the returned reference (forget() it, or use owned()).
    CGraphicsPath* createGraphicsPath() { return new CGraphicsPath(); }
    void drawGraphicsPath(CGraphicsPath* path, CGraphicsPath::PathDrawMode mode = CGraphicsPath::kFilled,
                          const CGraphicsTransform* transform = nullptr);
    // Fills the path with a linear gradient from `startPoint` (offset 0) to `endPoint` (offset 1).
    void fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
                            const CPoint& endPoint, bool evenOdd = false,
                            const CGraphicsTransform* transform = nullptr);

    // Text in the current font and font colour. In a rectangle: baseline at the vertical centre
    // plus half the cap height; x by the alignment. At a point: the point is the baseline start.
    void drawString(std::string_view text, const CRect& rect, CHoriTxtAlign align = kCenterText,
                    bool antialias = true);
    void drawString(std::string_view text, const CPoint& point, bool antialias = true);
    CCoord getStringWidth(std::string_view text);

    IPlatformGraphicsContext* getPlatformContext() const { return platformContext; }
    const CRect& getSurfaceRect() const { return surfaceRect; }
    // How many primitives this context has drawn (benchmarks and tests count drawing).
    uint64 getDrawCount() const { return drawCount; }

private:
    struct State
    {
        CRect deviceClip;
        float globalAlpha{1.f};
        CDrawMode drawMode{kAliasing};
        CCoord lineWidth{1.};
        CLineStyle lineStyle{kLineSolid};
        CColor frameColor{kBlackCColor};
        CColor fillColor{kWhiteCColor};
        CColor fontColor{kBlackCColor};
        SharedPointer<CFontDesc> font;
        BitmapInterpolationQuality interpolation{BitmapInterpolationQuality::kDefault};
    };
    State& state() { return states.back(); }
    const State& state() const { return states.back(); }

    // What one primitive needs of the state; false when the clip is empty or everything is
    // transparent (nothing to draw).
    bool beginDraw(IPlatformGraphicsContext::DrawState& drawState) const;
    IPlatformGraphicsContext::LineSettings lineSettings() const
    {
        return {state().lineWidth, &state().lineStyle};
    }
    // Pixel alignment in integral mode: stroked points on device pixel centres.
    CPoint alignPoint(const CPoint& p) const;
    CRect alignRect(const CRect& r) const;

    SharedPointer<IPlatformGraphicsContext> platformContext;
    CRect surfaceRect;
    double scaleFactor;
    std::vector<CGraphicsTransform> transforms;
    std::vector<State> states;
    uint64 drawCount{0};
};

} // namespace VSTGUI
