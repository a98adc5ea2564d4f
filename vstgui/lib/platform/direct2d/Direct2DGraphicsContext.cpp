/*
 * Draws lines, polygons, rectangles, paths, gradients, bitmaps and text on a Direct2D render
 * target that the context holds one reference on. Most primitives build their Direct2D geometry
 * first, then call begin, which pushes the state's clip in device space and sets the transform and
 * antialiasing, then draw with a brush made for that call, then call end, which pops the clip and
 * resets the transform. PathWriter turns CGraphicsPath elements either into a geometry sink or
 * into flattened polylines. Dashed strokes are flattened, cut by dash() and rebuilt as open
 * figures before stroking. When built from a Direct2DRenderTarget, the context begins that
 * target's frame on construction and ends it in the destructor.
 */
#include "vstgui/lib/platform/direct2d/Direct2DGraphicsContext.h"

#include "vstgui/lib/CGradient.h"
#include "vstgui/lib/platform/direct2d/Direct2DBitmap.h"
#include "vstgui/lib/platform/direct2d/Direct2DFactories.h"
#include "vstgui/lib/platform/direct2d/Direct2DFont.h"
#include "vstgui/lib/platform/direct2d/Direct2DTextRenderer.h"

#include <d2d1.h>
#include <dwrite.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

// windows.h names a function DrawState through a macro.
#undef DrawState

namespace VSTGUI
{
namespace
{

// Multiply degrees by this to get radians: 90 * kDegrees = pi / 2.
constexpr double kDegrees = std::numbers::pi / 180.;

// Drops one reference and nulls the pointer, so a second call on the same pointer does nothing.
template <typename T> void release(T*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

// Keeps one reference of a COM object for a scope.
template <typename T> struct Ref
{
    T* p{nullptr};
    Ref() = default;
    // Copying is deleted so the one held reference is released exactly once, by the destructor.
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() { release(p); }
    T* operator->() const { return p; }
    // Gives the address for COM out-parameters; it does not release a pointer already held, so use
    // it only on an empty Ref.
    T** put() { return &p; }
    explicit operator bool() const { return p != nullptr; }
};

// With Matrix3x2F(_11, _12, _21, _22, _31, _32) this gives x' = m11 * x + m12 * y + dx and y' =
// m21 * x + m22 * y + dy.
D2D1_MATRIX_3X2_F toD2D(const CGraphicsTransform& t)
{
    // Row vectors: x' = x * _11 + y * _21 + _31.
    return D2D1::Matrix3x2F(static_cast<FLOAT>(t.m11), static_cast<FLOAT>(t.m21), static_cast<FLOAT>(t.m12),
                            static_cast<FLOAT>(t.m22), static_cast<FLOAT>(t.dx), static_cast<FLOAT>(t.dy));
}

D2D1_POINT_2F toD2D(const CPoint& p)
{
    return D2D1::Point2F(static_cast<FLOAT>(p.x), static_cast<FLOAT>(p.y));
}

D2D1_RECT_F toD2D(const CRect& r)
{
    return D2D1::RectF(static_cast<FLOAT>(r.left), static_cast<FLOAT>(r.top), static_cast<FLOAT>(r.right),
                       static_cast<FLOAT>(r.bottom));
}

// `alpha` scales the colour's own alpha: a colour at alpha 0.5 drawn with alpha 0.5 gets 0.25.
D2D1_COLOR_F toD2D(const CColor& c, float alpha)
{
    return D2D1::ColorF(c.normRed(), c.normGreen(), c.normBlue(), c.normAlpha() * alpha);
}

// Returns a new reference that the caller must release, or null when Direct2D fails.
ID2D1SolidColorBrush* makeBrush(ID2D1RenderTarget* target, const CColor& color, float alpha)
{
    ID2D1SolidColorBrush* brush = nullptr;
    if (FAILED(target->CreateSolidColorBrush(toD2D(color, alpha), &brush)))
        return nullptr;
    return brush;
}

// Caps and joins as cairo strokes them: each dash with the line's caps, miters beyond 10 widths
// bevelled.
ID2D1StrokeStyle* makeStrokeStyle(const IPlatformGraphicsContext::LineSettings& line)
{
    ID2D1Factory* factory = Direct2DFactories::d2d();
    if (!factory)
        return nullptr;
    // A null style in the line settings strokes as a solid line.
    static const CLineStyle solid{kLineSolid};
    const CLineStyle& style = line.style ? *line.style : solid;
    // getLineCap() and getLineJoin() index these arrays directly, so their order has to follow
    // CLineStyle's enum order.
    static constexpr D2D1_CAP_STYLE caps[] = {D2D1_CAP_STYLE_FLAT, D2D1_CAP_STYLE_ROUND,
                                              D2D1_CAP_STYLE_SQUARE};
    static constexpr D2D1_LINE_JOIN joins[] = {D2D1_LINE_JOIN_MITER_OR_BEVEL, D2D1_LINE_JOIN_ROUND,
                                               D2D1_LINE_JOIN_BEVEL};
    // One cap style serves the start, the end and every dash end.
    const D2D1_CAP_STYLE cap = caps[style.getLineCap()];
    std::vector<FLOAT> dashes;
    for (CCoord length : style.getDashLengths())
        dashes.push_back(static_cast<FLOAT>(length));
    const D2D1_STROKE_STYLE_PROPERTIES props =
        D2D1::StrokeStyleProperties(cap, cap, cap, joins[style.getLineJoin()], 10.f,
                                    dashes.empty() ? D2D1_DASH_STYLE_SOLID : D2D1_DASH_STYLE_CUSTOM,
                                    static_cast<FLOAT>(style.getDashPhase()));
    // The caller owns the returned style; null on failure.
    ID2D1StrokeStyle* stroke = nullptr;
    if (FAILED(factory->CreateStrokeStyle(props, dashes.empty() ? nullptr : dashes.data(),
                                          static_cast<UINT32>(dashes.size()), &stroke)))
        return nullptr;
    return stroke;
}

// Figures as point lists (curves flattened), for dashing.
struct Polyline
{
    std::vector<CPoint> points;
    // True when the last point joins back to the first.
    bool closed{false};
};

// Writes figures into a geometry sink, or as polylines, with cairo's path rules: a line without
// a current point starts a figure there, an arc is joined to the current point by a line, closing
// a figure leaves the current point at its start, and a figure left open is ended open.
class PathWriter
{
public:
    // Exactly one of `sink` and `polylines` is set, and every method branches on `sink`.
    explicit PathWriter(ID2D1GeometrySink* s) : sink(s) {}
    explicit PathWriter(std::vector<Polyline>& out) : polylines(&out) {}

    void moveTo(const CPoint& p)
    {
        // A figure still open is ended open before the new one begins, so figures never nest.
        endOpen();
        if (sink)
            sink->BeginFigure(toD2D(p), D2D1_FIGURE_BEGIN_FILLED);
        else
            polylines->push_back({{p}, false});
        open = true;
        start = current = p;
        hasCurrent = true;
    }
    void lineTo(const CPoint& p)
    {
        // With no open figure, the line starts a new figure at the current point, for example the
        // start left by close(). With no current point at all, it only starts a figure at `p`,
        // because a line from `p` to itself would add nothing.
        if (!open)
        {
            moveTo(hasCurrent ? current : p);
            if (!hasCurrent)
                return;
        }
        if (sink)
            sink->AddLine(toD2D(p));
        else
            polylines->back().points.push_back(p);
        current = p;
    }
    void close()
    {
        // Closing when no figure is open does nothing.
        if (!open)
            return;
        if (sink)
            sink->EndFigure(D2D1_FIGURE_END_CLOSED);
        else
            polylines->back().closed = true;
        open = false;
        // Later lines and arcs continue from the closed figure's start point.
        current = start;
    }
    void endOpen()
    {
        // In polyline mode only the flag is cleared; the polyline stays in the list with `closed`
        // false.
        if (open && sink)
            sink->EndFigure(D2D1_FIGURE_END_OPEN);
        open = false;
    }
    // An elliptic arc around `c` with radii rx, ry from angle a1 to a2 (radians, increasing
    // toward +y), the way cairo_arc (clockwise) or cairo_arc_negative draws it.
    void arc(const CPoint& c, double rx, double ry, double a1, double a2, bool clockwise)
    {
        // Makes the sweep non-negative for clockwise arcs and non-positive otherwise. A clockwise
        // arc from 0 to -pi/2 becomes 0 to 3pi/2, and equal angles give a zero sweep.
        if (clockwise)
            while (a2 < a1)
                a2 += 2. * std::numbers::pi;
        else
            while (a2 > a1)
                a2 -= 2. * std::numbers::pi;
        auto at = [&](double a) { return CPoint(c.x + rx * std::cos(a), c.y + ry * std::sin(a)); };
        // An arc joins the current figure or point with a straight line to its start; otherwise it
        // begins a figure there.
        if (open || hasCurrent)
            lineTo(at(a1));
        else
            moveTo(at(a1));
        const double sweep = a2 - a1;
        // Each segment spans at most a quarter turn. The 1e-9 stops exact multiples from adding a
        // segment: a sweep of pi gives ceil(2 - 1e-9) = 2 segments, and a zero sweep still gives
        // 1.
        const int segments =
            std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 2.) - 1e-9)));
        const double step = sweep / segments;
        // Cubic Bezier handle length for a circular arc of angle `step`: a quarter turn gives 4/3
        // * tan(pi/8) ≈ 0.5523.
        const double k = 4. / 3. * std::tan(step / 4.);
        for (int i = 0; i < segments; ++i)
        {
            const double s = a1 + step * i, e = s + step;
            const CPoint p3 = at(e);
            if (sink)
            {
                // The handles lie along the tangents at `s` and `e`, scaled by rx and ry, so the
                // circle approximation is stretched into the ellipse.
                const CPoint p1(c.x + rx * (std::cos(s) - k * std::sin(s)),
                                c.y + ry * (std::sin(s) + k * std::cos(s)));
                const CPoint p2(c.x + rx * (std::cos(e) + k * std::sin(e)),
                                c.y + ry * (std::sin(e) - k * std::cos(e)));
                sink->AddBezier(D2D1::BezierSegment(toD2D(p1), toD2D(p2), toD2D(p3)));
            }
            else
            {
                // Polyline mode samples 16 points per segment; the last one is `p3`.
                constexpr int kSteps = 16;
                for (int j = 1; j <= kSteps; ++j)
                    polylines->back().points.push_back(at(s + step * j / kSteps));
            }
            current = p3;
        }
    }
    // Adds a closed figure at the corners, which leaves the current point at the top-left.
    void rectangle(const CRect& r)
    {
        moveTo(CPoint(r.left, r.top));
        lineTo(CPoint(r.right, r.top));
        lineTo(CPoint(r.right, r.bottom));
        lineTo(CPoint(r.left, r.bottom));
        close();
    }

private:
    ID2D1GeometrySink* sink{nullptr};
    std::vector<Polyline>* polylines{nullptr};
    bool open{false};
    bool hasCurrent{false};
    CPoint start, current;
};

void writePath(PathWriter& w, const CGraphicsPath& path)
{
    using Kind = CGraphicsPath::Element::Kind;
    for (const auto& e : path.getElements())
    {
        switch (e.kind)
        {
        case Kind::kBeginSubpath:
            w.moveTo(e.point);
            break;
        case Kind::kLine:
            w.lineTo(e.point);
            break;
        case Kind::kArc:
        {
            // Arc angles arrive in degrees and are converted here; rectangles of zero or negative
            // width or height draw nothing.
            const double rx = e.rect.getWidth() / 2., ry = e.rect.getHeight() / 2.;
            if (rx > 0. && ry > 0.)
                w.arc(e.rect.getCenter(), rx, ry, e.startAngle * kDegrees, e.endAngle * kDegrees,
                      e.clockwise);
            break;
        }
        case Kind::kEllipse:
        {
            const double rx = e.rect.getWidth() / 2., ry = e.rect.getHeight() / 2.;
            if (rx <= 0. || ry <= 0.)
                break;
            const CPoint c = e.rect.getCenter();
            // The ellipse starts at its rightmost point and makes one full clockwise turn, which
            // gives 4 Bezier segments.
            w.moveTo(CPoint(c.x + rx, c.y));
            w.arc(c, rx, ry, 0., 2. * std::numbers::pi, true);
            w.close();
            break;
        }
        case Kind::kRect:
            w.rectangle(e.rect);
            break;
        case Kind::kRoundRect:
        {
            const CRect& r = e.rect;
            // The radius is clamped to half the shorter side: a 20 x 10 rectangle with radius 8
            // uses 5.
            const double radius = std::min({e.radius, r.getWidth() / 2., r.getHeight() / 2.});
            if (radius <= 0.)
            {
                w.rectangle(r);
                break;
            }
            // Each corner arc's joining line draws the straight edge before it. The first arc
            // starts where this point already is; close() draws the top edge back to here.
            w.moveTo(CPoint(r.right - radius, r.top));
            w.arc(CPoint(r.right - radius, r.top + radius), radius, radius, -90. * kDegrees, 0., true);
            w.arc(CPoint(r.right - radius, r.bottom - radius), radius, radius, 0., 90. * kDegrees, true);
            w.arc(CPoint(r.left + radius, r.bottom - radius), radius, radius, 90. * kDegrees, 180. * kDegrees,
                  true);
            w.arc(CPoint(r.left + radius, r.top + radius), radius, radius, 180. * kDegrees, 270. * kDegrees,
                  true);
            w.close();
            break;
        }
        case Kind::kClose:
            w.close();
            break;
        }
    }
    // Ends the last figure if it is still open, so the sink sees a matching EndFigure before it is
    // closed.
    w.endOpen();
}

// The "on" pieces of the polylines under a dash pattern (lengths and phase in user units), the
// pattern starting anew with each figure as cairo does. Each piece keeps its corners, so joins
// inside a dash stay joins.
std::vector<Polyline> dash(const std::vector<Polyline>& figures, const std::vector<double>& pattern,
                           double phase)
{
    std::vector<Polyline> pieces;
    double total = 0.;
    for (double d : pattern)
        total += d;
    // An empty pattern, or one summing to zero or less, leaves the figures undashed.
    if (total <= 0.)
        return figures;
    for (const Polyline& figure : figures)
    {
        std::vector<CPoint> points = figure.points;
        // A closed figure repeats its first point so its closing edge is dashed too; the pieces
        // themselves stay open.
        if (figure.closed && !points.empty())
            points.push_back(points.front());
        size_t index = 0;
        // The phase wraps into one pattern period, and a negative phase counts as 0.
        double left = std::fmod(std::max(phase, 0.), total);
        // Skips the entries the phase consumes, then `left` becomes what remains of the current
        // entry. For pattern {4, 2} and phase 5: 5 - 4 = 1 at index 1, so `left` = 2 - 1 = 1, in a
        // gap.
        while (left >= pattern[index])
        {
            left -= pattern[index];
            index = (index + 1) % pattern.size();
        }
        left = pattern[index] - left;
        // Even entries draw and odd entries are gaps.
        bool on = index % 2 == 0;
        if (on && !points.empty())
            pieces.push_back({{points.front()}, false});
        for (size_t i = 1; i < points.size(); ++i)
        {
            CPoint a = points[i - 1];
            const CPoint b = points[i];
            double length = std::hypot(b.x - a.x, b.y - a.y);
            // Cuts the segment wherever the current entry runs out. For (0,0)-(10,0) with {4, 2},
            // phase 0, the cuts fall at 4 and 6, giving the pieces (0,0)-(4,0) and (6,0)-(10,0).
            while (length > left)
            {
                const double t = left / length;
                const CPoint cut(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
                if (on)
                    pieces.back().points.push_back(cut);
                else
                    pieces.push_back({{cut}, false});
                on = !on;
                length -= left;
                a = cut;
                index = (index + 1) % pattern.size();
                left = pattern[index];
            }
            // What remains of the entry carries into the next segment, so the pattern runs on
            // across corners.
            left -= length;
            if (on)
                pieces.back().points.push_back(b);
        }
    }
    return pieces;
}

// A geometry made by `write(PathWriter&)`; null when Direct2D refuses it.
template <typename Write> ID2D1PathGeometry* makeGeometry(bool evenOdd, const Write& write)
{
    ID2D1Factory* factory = Direct2DFactories::d2d();
    ID2D1PathGeometry* geometry = nullptr;
    if (!factory || FAILED(factory->CreatePathGeometry(&geometry)))
        return nullptr;
    ID2D1GeometrySink* sink = nullptr;
    if (FAILED(geometry->Open(&sink)))
    {
        geometry->Release();
        return nullptr;
    }
    // Even-odd maps to Direct2D's alternate fill mode, otherwise nonzero winding.
    sink->SetFillMode(evenOdd ? D2D1_FILL_MODE_ALTERNATE : D2D1_FILL_MODE_WINDING);
    PathWriter writer(sink);
    write(writer);
    // Close can fail for a malformed figure sequence; the geometry is then released and null
    // returned.
    const HRESULT hr = sink->Close();
    sink->Release();
    if (FAILED(hr))
    {
        geometry->Release();
        return nullptr;
    }
    return geometry;
}

ID2D1PathGeometry* makeGeometry(const CGraphicsPath& path, bool evenOdd)
{
    return makeGeometry(evenOdd, [&](PathWriter& w) { writePath(w, path); });
}

// What a stroke draws: the figures themselves, or for a dashed line its dashes, cut here (in
// user units, like cairo) so that every Direct2D draws the same dashes.
template <typename Write>
ID2D1PathGeometry* makeStrokeGeometry(const IPlatformGraphicsContext::LineSettings& line, const Write& write)
{
    // Solid lines, and lines with no style, stroke the figures as written.
    if (!line.style || line.style->isSolid())
        return makeGeometry(false, write);
    std::vector<Polyline> figures;
    PathWriter flattener(figures);
    write(flattener);
    std::vector<double> pattern;
    for (CCoord length : line.style->getDashLengths())
        pattern.push_back(std::max(0., length * line.width));
    // An odd-length pattern is doubled so dashes and gaps alternate in both rounds: {3} becomes
    // {3, 3} and {1, 2, 3} becomes {1, 2, 3, 1, 2, 3}.
    if (pattern.size() % 2 == 1)
        pattern.insert(pattern.end(), pattern.begin(), pattern.end());
    // The phase is scaled by the width like the lengths.
    const std::vector<Polyline> pieces = dash(figures, pattern, line.style->getDashPhase() * line.width);
    return makeGeometry(false,
                        [&](PathWriter& w)
                        {
                            for (const Polyline& piece : pieces)
                            {
                                // Each piece is its own open figure. dash() creates every piece
                                // with at least one point, so front() is valid.
                                w.moveTo(piece.points.front());
                                for (size_t i = 1; i < piece.points.size(); ++i)
                                    w.lineTo(piece.points[i]);
                                // A dash of no length still gets its caps (a dot with round caps).
                                if (piece.points.size() == 1)
                                    w.lineTo(piece.points.front());
                                w.endOpen();
                            }
                        });
}

} // namespace

// The added reference is balanced by the release in the destructor.
Direct2DGraphicsContext::Direct2DGraphicsContext(ID2D1RenderTarget* rt, unsigned long long id)
    : target(rt), deviceId(id)
{
    if (target)
        target->AddRef();
}

Direct2DGraphicsContext::Direct2DGraphicsContext(const SharedPointer<Direct2DRenderTarget>& frameOwner)
    : owner(frameOwner)
{
    if (!owner)
        return;
    // beginDraw may return null; then every drawing method returns without drawing.
    target = owner->beginDraw();
    deviceId = owner->getDeviceId();
    if (target)
        target->AddRef();
}

Direct2DGraphicsContext::~Direct2DGraphicsContext()
{
    // The context's own reference is dropped before the owner's frame is ended.
    release(target);
    if (owner)
        owner->endDraw();
}

bool Direct2DGraphicsContext::begin(const DrawState& state, const CGraphicsTransform* extra)
{
    if (!target)
        return false;
    // The clip is pushed under the identity transform, so `state.clip` is taken in device
    // coordinates.
    target->SetTransform(D2D1::Matrix3x2F::Identity());
    target->PushAxisAlignedClip(toD2D(state.clip), D2D1_ANTIALIAS_MODE_ALIASED);
    // `extra` applies before the state's transform.
    target->SetTransform(toD2D(extra ? state.transform * *extra : state.transform));
    target->SetAntialiasMode(state.antialias ? D2D1_ANTIALIAS_MODE_PER_PRIMITIVE
                                             : D2D1_ANTIALIAS_MODE_ALIASED);
    // Each true return must be paired with end(), which pops the clip pushed here.
    return true;
}

void Direct2DGraphicsContext::end()
{
    // Assumes a target; call only after begin returned true.
    target->PopAxisAlignedClip();
    target->SetTransform(D2D1::Matrix3x2F::Identity());
}

void Direct2DGraphicsContext::strokeGeometry(ID2D1Geometry* geometry, const CColor& color, float globalAlpha,
                                             const LineSettings& line)
{
    Ref<ID2D1SolidColorBrush> brush;
    brush.p = makeBrush(target, color, globalAlpha);
    Ref<ID2D1StrokeStyle> style;
    style.p = makeStrokeStyle(line);
    // If the brush cannot be made, nothing is drawn. A null stroke style draws with Direct2D's
    // defaults.
    if (brush)
        target->DrawGeometry(geometry, brush.p, static_cast<FLOAT>(line.width), style.p);
}

void Direct2DGraphicsContext::strokeLines(const DrawState& state, const LineList& lines, const CColor& color,
                                          const LineSettings& line)
{
    if (!target || lines.empty())
        return;
    Ref<ID2D1PathGeometry> geometry;
    // Geometry is built before begin, so a failure leaves the target's clip and transform
    // untouched.
    geometry.p = makeStrokeGeometry(line,
                                    [&](PathWriter& w)
                                    {
                                        for (const auto& [a, b] : lines)
                                        {
                                            // Each pair becomes its own open figure, so separate
                                            // lines are never joined.
                                            w.moveTo(a);
                                            w.lineTo(b);
                                        }
                                        w.endOpen();
                                    });
    if (!geometry || !begin(state))
        return;
    strokeGeometry(geometry.p, color, state.globalAlpha, line);
    end();
}

void Direct2DGraphicsContext::drawPolygon(const DrawState& state, const PointList& points, const CColor* fill,
                                          const CColor* stroke, const LineSettings& line)
{
    if (!target || points.empty())
        return;
    // One figure serves both fill and stroke. It is closed only when filling, so a stroke-only
    // polygon stays open while a filled one's outline includes the closing edge.
    auto figure = [&](PathWriter& w)
    {
        w.moveTo(points.front());
        for (size_t i = 1; i < points.size(); ++i)
            w.lineTo(points[i]);
        if (fill)
            w.close();
        w.endOpen();
    };
    Ref<ID2D1PathGeometry> area, outline;
    if (fill)
        area.p = makeGeometry(false, figure);
    if (stroke)
        outline.p = makeStrokeGeometry(line, figure);
    if (!begin(state))
        return;
    // The fill is drawn before the outline so the outline lies on top.
    if (area)
    {
        Ref<ID2D1SolidColorBrush> brush;
        brush.p = makeBrush(target, *fill, state.globalAlpha);
        if (brush)
            target->FillGeometry(area.p, brush.p);
    }
    if (outline)
        strokeGeometry(outline.p, *stroke, state.globalAlpha, line);
    end();
}

void Direct2DGraphicsContext::fillRect(const DrawState& state, const CRect& rect, const CColor& color)
{
    // fillRect has no target check of its own; begin returns false without one.
    if (!begin(state))
        return;
    Ref<ID2D1SolidColorBrush> brush;
    brush.p = makeBrush(target, color, state.globalAlpha);
    if (brush)
        target->FillRectangle(toD2D(rect), brush.p);
    end();
}

void Direct2DGraphicsContext::strokeRect(const DrawState& state, const CRect& rect, const CColor& color,
                                         const LineSettings& line)
{
    // Only dashed styles get a geometry. Solid lines, or a dashed geometry that failed, go through
    // DrawRectangle.
    Ref<ID2D1PathGeometry> dashed;
    if (line.style && !line.style->isSolid())
        dashed.p = makeStrokeGeometry(line, [&](PathWriter& w) { w.rectangle(rect); });
    if (!begin(state))
        return;
    Ref<ID2D1SolidColorBrush> brush;
    brush.p = makeBrush(target, color, state.globalAlpha);
    Ref<ID2D1StrokeStyle> style;
    style.p = makeStrokeStyle(line);
    if (brush && dashed)
        target->DrawGeometry(dashed.p, brush.p, static_cast<FLOAT>(line.width), style.p);
    else if (brush)
        target->DrawRectangle(toD2D(rect), brush.p, static_cast<FLOAT>(line.width), style.p);
    end();
}

void Direct2DGraphicsContext::clearRect(const DrawState& state, const CRect& rect)
{
    if (!target)
        return;
    // Clear honours axis-aligned clips only: the rectangle's device bounds within the clip.
    CRect device = rect;
    // The rectangle becomes its transformed bounds, cut to the device clip, so under a rotation
    // Clear covers the whole bounding box.
    state.transform.transform(device);
    device.bound(state.clip);
    if (device.isEmpty())
        return;
    // The transform is left at identity, which is the state end() leaves too.
    target->SetTransform(D2D1::Matrix3x2F::Identity());
    target->PushAxisAlignedClip(toD2D(device), D2D1_ANTIALIAS_MODE_ALIASED);
    target->Clear(D2D1::ColorF(0.f, 0.f, 0.f, 0.f));
    target->PopAxisAlignedClip();
}

void Direct2DGraphicsContext::fillPath(const DrawState& state, const CGraphicsPath& path, bool evenOdd,
                                       const CColor& color, const CGraphicsTransform* extra)
{
    if (!target)
        return;
    Ref<ID2D1PathGeometry> geometry;
    // Fill mode comes from `evenOdd`.
    geometry.p = makeGeometry(path, evenOdd);
    if (!geometry || !begin(state, extra))
        return;
    Ref<ID2D1SolidColorBrush> brush;
    brush.p = makeBrush(target, color, state.globalAlpha);
    if (brush)
        target->FillGeometry(geometry.p, brush.p);
    end();
}

void Direct2DGraphicsContext::strokePath(const DrawState& state, const CGraphicsPath& path,
                                         const CColor& color, const LineSettings& line,
                                         const CGraphicsTransform* extra)
{
    if (!target)
        return;
    Ref<ID2D1PathGeometry> geometry;
    geometry.p = makeStrokeGeometry(line, [&](PathWriter& w) { writePath(w, path); });
    if (!geometry || !begin(state, extra))
        return;
    strokeGeometry(geometry.p, color, state.globalAlpha, line);
    end();
}

void Direct2DGraphicsContext::fillLinearGradient(const DrawState& state, const CGraphicsPath& path,
                                                 const CGradient& gradient, const CPoint& startPoint,
                                                 const CPoint& endPoint, bool evenOdd,
                                                 const CGraphicsTransform* extra)
{
    if (!target)
        return;
    // Between stops of different alpha, colour and alpha are interpolated apart (as cairo does);
    // many stops in between make any Direct2D's interpolation give the same.
    std::vector<D2D1_GRADIENT_STOP> stops;
    const CColor* previous = nullptr;
    double previousOffset = 0.;
    for (const auto& [offset, color] : gradient.getColorStops())
    {
        // Stops of unequal alpha get 15 stops inserted at i/16 of the interval, with offset and
        // colour mixed linearly. Stops at 0 and 1 gain stops at 0.0625, 0.125, … 0.9375.
        if (previous && previous->alpha != color.alpha)
        {
            constexpr int kSteps = 16;
            for (int i = 1; i < kSteps; ++i)
            {
                const double t = static_cast<double>(i) / kSteps;
                auto mix = [&](double a, double b) { return static_cast<FLOAT>(a + (b - a) * t); };
                stops.push_back(
                    {mix(previousOffset, offset),
                     D2D1::ColorF(mix(previous->normRed(), color.normRed()),
                                  mix(previous->normGreen(), color.normGreen()),
                                  mix(previous->normBlue(), color.normBlue()),
                                  mix(previous->normAlpha(), color.normAlpha()) * state.globalAlpha)});
            }
        }
        stops.push_back({static_cast<FLOAT>(offset), toD2D(color, state.globalAlpha)});
        previous = &color;
        previousOffset = offset;
    }
    // A gradient without stops draws nothing.
    if (stops.empty())
        return;
    Ref<ID2D1PathGeometry> geometry;
    geometry.p = makeGeometry(path, evenOdd);
    if (!geometry || !begin(state, extra))
        return;
    Ref<ID2D1GradientStopCollection> collection;
    Ref<ID2D1LinearGradientBrush> brush;
    // Colours interpolate in gamma 2.2, and beyond the end points they clamp to the end colours.
    if (SUCCEEDED(target->CreateGradientStopCollection(stops.data(), static_cast<UINT32>(stops.size()),
                                                       D2D1_GAMMA_2_2, D2D1_EXTEND_MODE_CLAMP,
                                                       collection.put())) &&
        SUCCEEDED(target->CreateLinearGradientBrush(
            D2D1::LinearGradientBrushProperties(toD2D(startPoint), toD2D(endPoint)), collection.p,
            brush.put())))
        target->FillGeometry(geometry.p, brush.p);
    end();
}

bool Direct2DGraphicsContext::drawBitmap(const DrawState& state, IPlatformBitmap& platformBitmap,
                                         const CRect& dest, const CPoint& offset, float alpha,
                                         BitmapInterpolationQuality quality)
{
    auto* bitmap = dynamic_cast<Direct2DBitmap*>(&platformBitmap);
    if (!bitmap || !target)
        return false;
    const CGraphicsTransform& t = state.transform;
    const double imageScale = bitmap->getScaleFactor();
    // The device's x scale per bitmap pixel: a transform scale of 2 on a bitmap with scale factor
    // 2 gives 1, which is not zoomed.
    const double scale = t.getScaleX() / imageScale;
    const bool zoomed = std::abs(scale - 1.) > 1e-9;
    // Only a uniform positive scale without rotation or skew can use the resampled copy.
    const bool plainScale = !t.hasRotationOrSkew() && t.m11 == t.m22 && t.m11 > 0.;
    const FLOAT opacity = alpha * state.globalAlpha;
    if (zoomed && plainScale && quality != BitmapInterpolationQuality::kLow)
    {
        // A zoomed picture comes from its smoothly resampled copy, placed on whole device pixels.
        ID2D1Bitmap* scaled = bitmap->getScaledDeviceBitmap(target, deviceId, scale);
        if (!scaled)
            return false;
        // Pushes the state's clip; the clip pushed next, for the device bounds of `dest`, is
        // popped first.
        begin(state);
        CRect device = dest;
        t.transform(device);
        target->SetTransform(D2D1::Matrix3x2F::Identity());
        target->PushAxisAlignedClip(toD2D(device), D2D1_ANTIALIAS_MODE_ALIASED);
        // `offset` moves the picture's origin up and left inside `dest`.
        const CPoint origin = t.transform(CPoint(dest.left - offset.x, dest.top - offset.y));
        const D2D1_SIZE_U size = scaled->GetPixelSize();
        // Rounding the origin keeps the nearest-neighbour copy aligned to whole device pixels.
        const double x = std::round(origin.x), y = std::round(origin.y);
        target->DrawBitmap(scaled, toD2D(CRect(x, y, x + size.width, y + size.height)), opacity,
                           D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR);
        target->PopAxisAlignedClip();
        end();
        return true;
    }
    ID2D1Bitmap* image = bitmap->getDeviceBitmap(target, deviceId);
    if (!image)
        return false;
    begin(state);
    // With begin's transform set, this clips to `dest` in user space.
    target->PushAxisAlignedClip(toD2D(dest), D2D1_ANTIALIAS_MODE_ALIASED);
    // Maps bitmap pixels to device space: pixel 100 of a bitmap with scale factor 2 lands 50 user
    // units right of dest.left - offset.x, then goes through the state transform.
    const CGraphicsTransform place =
        t * CGraphicsTransform().translate(dest.left - offset.x, dest.top - offset.y) *
        CGraphicsTransform().scale(1. / imageScale, 1. / imageScale);
    target->SetTransform(toD2D(place));
    // One image pixel per device pixel at an integral position: copy pixels exactly.
    const bool exact = place.m11 == 1. && place.m22 == 1. && !place.hasRotationOrSkew() &&
                       place.dx == std::floor(place.dx) && place.dy == std::floor(place.dy);
    const D2D1_SIZE_U size = image->GetPixelSize();
    target->DrawBitmap(
        image, D2D1::RectF(0.f, 0.f, static_cast<FLOAT>(size.width), static_cast<FLOAT>(size.height)),
        opacity,
        exact || quality == BitmapInterpolationQuality::kLow ? D2D1_BITMAP_INTERPOLATION_MODE_NEAREST_NEIGHBOR
                                                             : D2D1_BITMAP_INTERPOLATION_MODE_LINEAR);
    target->SetTransform(toD2D(t));
    target->PopAxisAlignedClip();
    end();
    return true;
}

void Direct2DGraphicsContext::drawString(const DrawState& state, const IPlatformFont& platformFont,
                                         std::string_view text, const CPoint& point, const CColor& color,
                                         bool antialias)
{
    // Only Direct2DFont can be drawn here; any other font, or empty text, draws nothing.
    const auto* font = dynamic_cast<const Direct2DFont*>(&platformFont);
    if (!font || !target || text.empty())
        return;
    float baseline = 0.f;
    Ref<IDWriteTextLayout> layout;
    // createLayout reports the first line's baseline offset through `baseline`.
    layout.p = font->createLayout(text, baseline);
    if (!layout || !begin(state))
        return;
    Ref<ID2D1SolidColorBrush> brush;
    brush.p = makeBrush(target, color, state.globalAlpha);
    target->SetTextAntialiasMode(antialias ? D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE
                                           : D2D1_TEXT_ANTIALIAS_MODE_ALIASED);
    if (brush)
    {
        Direct2DTextRenderer renderer(target, brush.p);
        // Subtracting the baseline places `point` on the baseline: point.y 20 with baseline 12
        // puts the layout's top at 8.
        layout->Draw(nullptr, &renderer, static_cast<FLOAT>(point.x), static_cast<FLOAT>(point.y - baseline));
    }
    end();
}

} // namespace VSTGUI
