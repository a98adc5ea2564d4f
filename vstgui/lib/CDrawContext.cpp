/*
 * Implements the draw context on top of a platform graphics context. Each primitive first calls
 * beginDraw, which skips the work when the clip is empty, the global alpha is zero or there is no
 * platform context; otherwise it packs the current transform, device clip, antialias flag and
 * alpha for the platform call. Two stacks hold that state: transforms, whose bottom entry is the
 * scale factor and whose top is the full local-to-device transform, and states, which
 * saveGlobalState and restoreGlobalState push and pop. Neither stack is popped below its first
 * entry, so back() always has an element. In integral draw mode, stroked geometry is moved to
 * device pixel centres and fills are moved to whole pixels before drawing.
 */
#include "vstgui/lib/CDrawContext.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CGradient.h"
#include "vstgui/lib/platform/IPlatformFactory.h"
#include "vstgui/lib/platform/IPlatformFont.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

// A non-positive scale falls back to 1. The first transform and the first state are the base
// entries that every pop leaves in place. The clip starts as the whole surface and the font as the
// system font.
CDrawContext::CDrawContext(const SharedPointer<IPlatformGraphicsContext>& context, const CRect& surface,
                           double scale)
    : platformContext(context), surfaceRect(surface), scaleFactor(scale > 0. ? scale : 1.)
{
    transforms.push_back(CGraphicsTransform().scale(scaleFactor, scaleFactor));
    states.push_back(State{});
    states.back().deviceClip = surfaceRect;
    states.back().font = kSystemFont;
}

CDrawContext::~CDrawContext() = default;

SharedPointer<CDrawContext> CDrawContext::createForBitmap(const PlatformBitmapPtr& bitmap)
{
    // A null or empty bitmap gives a null result, as does a factory that cannot make a bitmap
    // context. The surface is the bitmap's pixel size at scale 1, so one unit is one image pixel.
    if (!bitmap || bitmap->isEmpty())
        return nullptr;
    auto context = getPlatformFactory().createBitmapContext(bitmap);
    if (!context)
        return nullptr;
    const CPoint size = bitmap->getPixelSize();
    return makeOwned<CDrawContext>(context, CRect(0., 0., size.x, size.y), 1.);
}

// ---- transforms ----

void CDrawContext::pushTransform(const CGraphicsTransform& transform)
{
    // Multiplies onto the current top, so the new entry already includes every transform below it
    // and getCurrentTransform never has to walk the stack.
    transforms.push_back(getCurrentTransform() * transform);
}

void CDrawContext::popTransform()
{
    // The base entry holds the scale factor and stays, so unbalanced pops cannot empty the stack
    // that getCurrentTransform reads with back().
    if (transforms.size() > 1)
        transforms.pop_back();
}

CCoord CDrawContext::getHairlineSize() const
{
    // Only the x scale is used. For example, at scale 2 with no other transform, one device pixel
    // is 0.5 units.
    const double scale = getCurrentTransform().getScaleX();
    return scale > 0. ? 1. / scale : 1.;
}

// An invariant transform is not pushed, and the destructor pops only what was pushed, so nesting
// stays balanced either way.
CDrawContext::Transform::Transform(CDrawContext& drawContext, const CGraphicsTransform& transform)
    : context(drawContext), pushed(!transform.isInvariant())
{
    if (pushed)
        context.pushTransform(transform);
}

CDrawContext::Transform::~Transform()
{
    if (pushed)
        context.popTransform();
}

// ---- global state ----

void CDrawContext::saveGlobalState()
{
    // Copies the whole current state, font reference included, so later setters change only the
    // copy until the matching restore.
    states.push_back(state());
}

void CDrawContext::restoreGlobalState()
{
    if (states.size() > 1)
        states.pop_back();
}

void CDrawContext::setClipRect(const CRect& clip)
{
    // For example, at scale 2 a local clip (10, 10, 20, 20) is stored as (20, 20, 40, 40).
    // normalize repairs edges swapped by a flipping transform, and bound keeps the clip inside the
    // surface.
    CRect device = getCurrentTransform().transform(clip);
    device.normalize();
    device.bound(surfaceRect);
    state().deviceClip = device;
}

CRect& CDrawContext::getClipRect(CRect& clip) const
{
    // Maps the stored device clip back through the inverse of the current transform, so after a
    // push the clip reads in the new local units.
    clip = getCurrentTransform().inverse().transform(state().deviceClip);
    return clip;
}

void CDrawContext::resetClipRect()
{
    state().deviceClip = surfaceRect;
}

void CDrawContext::setGlobalAlpha(float alpha)
{
    // Out-of-range values are clamped: 1.5 becomes 1 and -0.2 becomes 0. A value of 0 makes
    // beginDraw skip every primitive.
    state().globalAlpha = std::clamp(alpha, 0.f, 1.f);
}

void CDrawContext::setFont(CFontRef font, CCoord size, int32 style)
{
    // A null font leaves the current font unchanged.
    if (!font)
        return;
    // A copy is made only when a requested size or style differs from the font's own; otherwise
    // the given font is shared. For example, setFont(kNormalFont, 12) keeps the original because
    // its size is already 12, while setFont(kNormalFont, 14) stores a copy at 14.
    if ((size > 0. && size != font->getSize()) || (style >= 0 && style != font->getStyle()))
    {
        auto copy = makeOwned<CFontDesc>(*font);
        if (size > 0.)
            copy->setSize(size);
        if (style >= 0)
            copy->setStyle(style);
        state().font = copy;
    }
    else
    {
        state().font = font;
    }
}

// ---- drawing helpers ----

bool CDrawContext::beginDraw(IPlatformGraphicsContext::DrawState& drawState) const
{
    const State& s = state();
    if (s.deviceClip.isEmpty() || s.globalAlpha <= 0.f || !platformContext)
        return false;
    drawState.transform = getCurrentTransform();
    drawState.clip = s.deviceClip;
    drawState.antialias = s.drawMode.antiAliasing();
    drawState.globalAlpha = s.globalAlpha;
    return true;
}

CPoint CDrawContext::alignPoint(const CPoint& p) const
{
    // Outside integral mode, points pass through unchanged.
    if (!state().drawMode.integralMode())
        return p;
    CPoint device = getCurrentTransform().transform(p);
    // For example, device x 10.3 rounds to 10 and becomes 9.5, the centre of the pixel column from
    // 9 to 10.
    device.x = std::round(device.x) - 0.5;
    device.y = std::round(device.y) - 0.5;
    return getCurrentTransform().inverse().transform(device);
}

CRect CDrawContext::alignRect(const CRect& r) const
{
    // Rotated or skewed rectangles are not axis-aligned in device space, so they are returned
    // unchanged rather than having their bounds rounded.
    if (!state().drawMode.integralMode() || getCurrentTransform().hasRotationOrSkew())
        return r;
    // Stroked edges on the pixel centres just inside the rectangle.
    CRect device = getCurrentTransform().transform(r);
    // For example, device (10.2, 5, 30.7, 20) becomes (10.5, 5.5, 30.5, 19.5).
    device.left = std::round(device.left) + 0.5;
    device.top = std::round(device.top) + 0.5;
    device.right = std::round(device.right) - 0.5;
    device.bottom = std::round(device.bottom) - 0.5;
    return getCurrentTransform().inverse().transform(device);
}

// ---- primitives ----

void CDrawContext::drawLine(const CPoint& start, const CPoint& end)
{
    IPlatformGraphicsContext::DrawState ds;
    if (!beginDraw(ds))
        return;
    // drawCount rises once for each primitive that passes beginDraw.
    ++drawCount;
    platformContext->strokeLines(ds, {{alignPoint(start), alignPoint(end)}}, state().frameColor,
                                 lineSettings());
}

void CDrawContext::drawLines(const LineList& lines)
{
    IPlatformGraphicsContext::DrawState ds;
    // An empty list returns before counting or calling the platform.
    if (lines.empty() || !beginDraw(ds))
        return;
    ++drawCount;
    LineList aligned;
    aligned.reserve(lines.size());
    for (const auto& [start, end] : lines)
        aligned.emplace_back(alignPoint(start), alignPoint(end));
    platformContext->strokeLines(ds, aligned, state().frameColor, lineSettings());
}

void CDrawContext::drawPolygon(const PointList& points, CDrawStyle style)
{
    IPlatformGraphicsContext::DrawState ds;
    // Fewer than two points draw nothing.
    if (points.size() < 2 || !beginDraw(ds))
        return;
    ++drawCount;
    // kDrawFilled alone skips alignment and passes no frame colour, and kDrawStroked alone passes
    // no fill colour. Any other style gets both, and the fill then uses the aligned points too.
    const bool stroke = style != kDrawFilled;
    PointList aligned;
    aligned.reserve(points.size());
    for (const CPoint& p : points)
        aligned.push_back(stroke ? alignPoint(p) : p);
    // The colours are copied into locals whose addresses are passed; null stands for the part that
    // the style leaves out.
    const CColor fill = state().fillColor, frame = state().frameColor;
    platformContext->drawPolygon(ds, aligned, style != kDrawStroked ? &fill : nullptr,
                                 stroke ? &frame : nullptr, lineSettings());
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle style)
{
    IPlatformGraphicsContext::DrawState ds;
    if (!beginDraw(ds))
        return;
    ++drawCount;
    CRect r = rect;
    // Normalising first lets callers pass rectangles with swapped edges.
    r.normalize();
    if (style != kDrawStroked)
    {
        CRect fill = r;
        const CDrawMode mode = state().drawMode;
        // Fill edges are rounded to whole device pixels rather than centres. For example, device
        // (10.4, 3.6, 20.5, 8) becomes (10, 4, 21, 8).
        if (mode.integralMode() && !getCurrentTransform().hasRotationOrSkew())
        {
            CRect device = getCurrentTransform().transform(fill);
            device.left = std::round(device.left);
            device.top = std::round(device.top);
            device.right = std::round(device.right);
            device.bottom = std::round(device.bottom);
            fill = getCurrentTransform().inverse().transform(device);
        }
        platformContext->fillRect(ds, fill, state().fillColor);
    }
    if (style != kDrawFilled)
        platformContext->strokeRect(ds, alignRect(r), state().frameColor, lineSettings());
}

void CDrawContext::drawEllipse(const CRect& rect, CDrawStyle style)
{
    // Builds a temporary path and reuses drawGraphicsPath, which does the beginDraw check and the
    // counting, so a filled-and-stroked ellipse counts twice. owned() releases the path when the
    // function ends.
    auto path = owned(createGraphicsPath());
    path->addEllipse(rect);
    if (style != kDrawStroked)
        drawGraphicsPath(path, CGraphicsPath::kFilled);
    if (style != kDrawFilled)
        drawGraphicsPath(path, CGraphicsPath::kStroked);
}

void CDrawContext::clearRect(const CRect& rect)
{
    IPlatformGraphicsContext::DrawState ds;
    if (!beginDraw(ds))
        return;
    ++drawCount;
    // Because it goes through beginDraw, a zero global alpha or an empty clip also skips the
    // clear.
    platformContext->clearRect(ds, rect);
}

void CDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha)
{
    if (!bitmap || bitmap->isEmpty() || dest.isEmpty())
        return;
    // Both alphas must be above zero; for example, alpha 0.5 with a global alpha of 0 returns
    // here.
    const float clampedAlpha = std::clamp(alpha, 0.f, 1.f);
    if (clampedAlpha * state().globalAlpha <= 0.f)
        return;
    // Device pixels per view unit here decide which rendering to use.
    const double deviceScale = getCurrentTransform().getScaleX();
    // For example, at scale factor 2 with no other transform, the bitmap is asked for the
    // rendering that suits 2.
    const PlatformBitmapPtr platformBitmap = bitmap->getBestPlatformBitmapForScaleFactor(deviceScale);
    // Only decode when something of the destination is visible.
    CRect visible = getCurrentTransform().transform(dest);
    // The destination is tested in device space, so a bitmap that lies wholly outside the clip
    // returns before beginDraw.
    visible.bound(state().deviceClip);
    IPlatformGraphicsContext::DrawState ds;
    if (visible.isEmpty() || !platformBitmap || !beginDraw(ds))
        return;
    // Counted only when the platform reports that it drew, unlike the other primitives.
    if (platformContext->drawBitmap(ds, *platformBitmap, dest, offset, clampedAlpha, state().interpolation))
        ++drawCount;
}

void CDrawContext::drawGraphicsPath(CGraphicsPath* path, CGraphicsPath::PathDrawMode mode,
                                    const CGraphicsTransform* transform)
{
    IPlatformGraphicsContext::DrawState ds;
    if (!path || path->isEmpty() || !beginDraw(ds))
        return;
    ++drawCount;
    // Any mode other than kStroked is a fill: kFilledEvenOdd passes true for the even-odd flag,
    // and every other fill mode passes false.
    if (mode == CGraphicsPath::kStroked)
        platformContext->strokePath(ds, *path, state().frameColor, lineSettings(), transform);
    else
        platformContext->fillPath(ds, *path, mode == CGraphicsPath::kFilledEvenOdd, state().fillColor,
                                  transform);
}

void CDrawContext::fillLinearGradient(CGraphicsPath* path, const CGradient& gradient,
                                      const CPoint& startPoint, const CPoint& endPoint, bool evenOdd,
                                      const CGraphicsTransform* transform)
{
    IPlatformGraphicsContext::DrawState ds;
    if (!path || path->isEmpty() || !beginDraw(ds))
        return;
    ++drawCount;
    platformContext->fillLinearGradient(ds, *path, gradient, startPoint, endPoint, evenOdd, transform);
}

// ---- text ----

void CDrawContext::drawString(std::string_view text, const CRect& rect, CHoriTxtAlign align, bool antialias)
{
    if (text.empty())
        return;
    // A null state font falls back to the system font.
    CFontRef font = state().font ? state().font.get() : kSystemFont;
    const IPlatformFont& platformFont = font->getPlatformFont();
    const CCoord capHeight = platformFont.getCapHeight();
    CPoint point;
    // With a known cap height, the baseline sits half the cap height below the centre: top 0,
    // bottom 20 and cap height 10 give y = 20 - (10 - 5) = 15. Otherwise the font size is used:
    // size 12 gives y = 0 + 10 + 6 - 1 = 15.
    if (capHeight > 0.)
        point.y = rect.bottom - (rect.getHeight() / 2. - capHeight / 2.);
    else
        point.y = rect.top + rect.getHeight() / 2. + font->getSize() / 2. - 1.;
    switch (align)
    {
    case kLeftText:
        point.x = rect.left;
        break;
    case kCenterText:
        // For example, left 0, width 100 and a string width of 40 give x = 30.
        point.x = rect.left + rect.getWidth() / 2. - platformFont.getStringWidth(text) / 2.;
        break;
    case kRightText:
        point.x = rect.right - platformFont.getStringWidth(text);
        break;
    }
    drawString(text, point, antialias);
}

void CDrawContext::drawString(std::string_view text, const CPoint& point, bool antialias)
{
    IPlatformGraphicsContext::DrawState ds;
    if (text.empty() || !beginDraw(ds))
        return;
    // The rectangle overload measures the text and then calls this one, so a string drawn in a
    // rectangle is counted once.
    ++drawCount;
    CFontRef font = state().font ? state().font.get() : kSystemFont;
    platformContext->drawString(ds, font->getPlatformFont(), text, point, state().fontColor, antialias);
}

CCoord CDrawContext::getStringWidth(std::string_view text)
{
    // Does not call beginDraw, so it measures even when nothing could be drawn.
    CFontRef font = state().font ? state().font.get() : kSystemFont;
    return font->getPlatformFont().getStringWidth(text);
}

} // namespace VSTGUI
