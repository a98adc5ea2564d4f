/*
 * Draws each primitive through one cairo context by bracketing it with begin and end: begin saves
 * the cairo state, clips to the device-space clip, then installs the DrawState transform and
 * antialias mode, and end restores it all. As a result, no primitive's clip, matrix, operator,
 * dash or fill rule carries over into the next. addPath replays a CGraphicsPath into cairo's
 * current path, drawing arcs and ellipses as unit circles under a temporary scale. Bitmaps come
 * either from a pre-resampled copy placed on whole device pixels or from the decoded image
 * filtered by cairo. Text is laid out by the font's Pango layout and placed by its baseline.
 */
#include "vstgui/lib/platform/cairo/CairoGraphicsContext.h"

#include "vstgui/lib/CGradient.h"
#include "vstgui/lib/platform/cairo/CairoBitmap.h"
#include "vstgui/lib/platform/cairo/CairoFont.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace VSTGUI
{
namespace
{

// Cairo's arc calls take radians while path elements carry degrees; for example 90 * kDegrees is
// pi/2.
constexpr double kDegrees = std::numbers::pi / 180.;

// cairo_matrix_init takes xx, yx, xy, yy, x0, y0, so passing m21 second and m12 third gives x' =
// m11·x + m12·y + dx and y' = m21·x + m22·y + dy.
cairo_matrix_t toCairo(const CGraphicsTransform& t)
{
    cairo_matrix_t m;
    cairo_matrix_init(&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
    return m;
}

} // namespace

// Takes its own reference, so a caller may drop its reference right after construction; the
// destructor releases this one.
CairoGraphicsContext::CairoGraphicsContext(cairo_t* context) : cr(cairo_reference(context)) {}

CairoGraphicsContext::~CairoGraphicsContext()
{
    cairo_destroy(cr);
}

void CairoGraphicsContext::begin(const DrawState& state)
{
    // Saving first lets end's restore undo the clip, matrix, antialias and any operator, dash or
    // fill rule the primitive sets.
    cairo_save(cr);
    // The clip is set under the identity matrix, so state.clip is in device pixels; only
    // afterwards is the drawing transform installed.
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, state.clip.left, state.clip.top, state.clip.getWidth(), state.clip.getHeight());
    cairo_clip(cr);
    const cairo_matrix_t m = toCairo(state.transform);
    cairo_set_matrix(cr, &m);
    cairo_set_antialias(cr, state.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void CairoGraphicsContext::end()
{
    cairo_restore(cr);
}

void CairoGraphicsContext::setSourceColor(const CColor& color, float globalAlpha)
{
    cairo_set_source_rgba(cr, color.normRed(), color.normGreen(), color.normBlue(),
                          color.normAlpha() * globalAlpha);
}

// A null style strokes solid lines; the cap and join tables are indexed by the style's enum
// values, so their order must follow those enums.
void CairoGraphicsContext::applyLine(const LineSettings& line)
{
    static const CLineStyle solid{kLineSolid};
    const CLineStyle& style = line.style ? *line.style : solid;
    cairo_set_line_width(cr, line.width);
    static constexpr cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND,
                                                CAIRO_LINE_CAP_SQUARE};
    static constexpr cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND,
                                                  CAIRO_LINE_JOIN_BEVEL};
    cairo_set_line_cap(cr, caps[style.getLineCap()]);
    cairo_set_line_join(cr, joins[style.getLineJoin()]);
    if (style.isSolid())
    {
        cairo_set_dash(cr, nullptr, 0, 0.);
    }
    else
    {
        // Dash lengths and phase are in multiples of the line width; for example {2, 1} at width 3
        // becomes 6 on, 3 off.
        std::vector<double> dashes;
        for (CCoord length : style.getDashLengths())
            dashes.push_back(length * line.width);
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), style.getDashPhase() * line.width);
    }
}

// Appends to cairo's current path without clearing it, so the caller's primitive sees every
// element in order.
void CairoGraphicsContext::addPath(const CGraphicsPath& path)
{
    using Kind = CGraphicsPath::Element::Kind;
    for (const auto& e : path.getElements())
    {
        switch (e.kind)
        {
        case Kind::kBeginSubpath:
            cairo_new_sub_path(cr);
            cairo_move_to(cr, e.point.x, e.point.y);
            break;
        case Kind::kLine:
            cairo_line_to(cr, e.point.x, e.point.y);
            break;
        // No new sub-path here: cairo_arc draws a line from the current point to the arc's start,
        // joining the arc to what came before.
        case Kind::kArc:
        {
            const CPoint c = e.rect.getCenter();
            const double rx = e.rect.getWidth() / 2., ry = e.rect.getHeight() / 2.;
            // A zero-width or zero-height box would make the scale below singular, so such an arc
            // is dropped.
            if (rx <= 0. || ry <= 0.)
                break;
            cairo_matrix_t saved;
            cairo_get_matrix(cr, &saved);
            cairo_translate(cr, c.x, c.y);
            // Scaling the unit circle by rx and ry turns it into the ellipse inscribed in e.rect;
            // the points are already in device space once added.
            cairo_scale(cr, rx, ry);
            if (e.clockwise)
                cairo_arc(cr, 0., 0., 1., e.startAngle * kDegrees, e.endAngle * kDegrees);
            else
                cairo_arc_negative(cr, 0., 0., 1., e.startAngle * kDegrees, e.endAngle * kDegrees);
            // Restoring the matrix keeps the scale from distorting later elements and the stroke
            // width.
            cairo_set_matrix(cr, &saved);
            break;
        }
        case Kind::kEllipse:
        {
            const CPoint c = e.rect.getCenter();
            const double rx = e.rect.getWidth() / 2., ry = e.rect.getHeight() / 2.;
            if (rx <= 0. || ry <= 0.)
                break;
            cairo_matrix_t saved;
            cairo_get_matrix(cr, &saved);
            // A fresh sub-path keeps the ellipse from being joined by a line to the previous
            // point.
            cairo_new_sub_path(cr);
            cairo_translate(cr, c.x, c.y);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0., 0., 1., 0., 2. * std::numbers::pi);
            cairo_set_matrix(cr, &saved);
            cairo_close_path(cr);
            break;
        }
        case Kind::kRect:
            cairo_rectangle(cr, e.rect.left, e.rect.top, e.rect.getWidth(), e.rect.getHeight());
            break;
        case Kind::kRoundRect:
        {
            const CRect& r = e.rect;
            // The radius is clamped to half the shorter side; for example 100×20 with radius 15
            // gives 10, so the short ends become semicircles.
            const double radius = std::min({e.radius, r.getWidth() / 2., r.getHeight() / 2.});
            if (radius <= 0.)
            {
                cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
                break;
            }
            cairo_new_sub_path(cr);
            // Corners are added clockwise, starting at the top-right one from -90°; each cairo_arc
            // draws the straight edge leading to it.
            cairo_move_to(cr, r.right - radius, r.top);
            cairo_arc(cr, r.right - radius, r.top + radius, radius, -90. * kDegrees, 0.);
            cairo_arc(cr, r.right - radius, r.bottom - radius, radius, 0., 90. * kDegrees);
            cairo_arc(cr, r.left + radius, r.bottom - radius, radius, 90. * kDegrees, 180. * kDegrees);
            cairo_arc(cr, r.left + radius, r.top + radius, radius, 180. * kDegrees, 270. * kDegrees);
            cairo_close_path(cr);
            break;
        }
        case Kind::kClose:
            cairo_close_path(cr);
            break;
        }
    }
}

void CairoGraphicsContext::strokeLines(const DrawState& state, const LineList& lines, const CColor& color,
                                       const LineSettings& line)
{
    begin(state);
    // Each segment starts with move_to, so the segments are separate sub-paths, get no joins, and
    // all go out in one stroke.
    for (const auto& [a, b] : lines)
    {
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
    }
    setSourceColor(color, state.globalAlpha);
    applyLine(line);
    cairo_stroke(cr);
    end();
}

void CairoGraphicsContext::drawPolygon(const DrawState& state, const PointList& points, const CColor* fill,
                                       const CColor* stroke, const LineSettings& line)
{
    begin(state);
    for (size_t i = 0; i < points.size(); ++i)
    {
        if (i == 0)
            cairo_move_to(cr, points[i].x, points[i].y);
        else
            cairo_line_to(cr, points[i].x, points[i].y);
    }
    // Only a filled polygon is closed; a stroke-only polygon stays an open polyline.
    if (fill)
    {
        cairo_close_path(cr);
        setSourceColor(*fill, state.globalAlpha);
        // fill_preserve keeps the path for the outline, which is stroked after the fill so it lies
        // on top.
        if (stroke)
            cairo_fill_preserve(cr);
        else
            cairo_fill(cr);
    }
    if (stroke)
    {
        setSourceColor(*stroke, state.globalAlpha);
        applyLine(line);
        cairo_stroke(cr);
    }
    end();
}

void CairoGraphicsContext::fillRect(const DrawState& state, const CRect& rect, const CColor& color)
{
    begin(state);
    cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
    setSourceColor(color, state.globalAlpha);
    cairo_fill(cr);
    end();
}

void CairoGraphicsContext::strokeRect(const DrawState& state, const CRect& rect, const CColor& color,
                                      const LineSettings& line)
{
    begin(state);
    cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
    setSourceColor(color, state.globalAlpha);
    applyLine(line);
    cairo_stroke(cr);
    end();
}

void CairoGraphicsContext::clearRect(const DrawState& state, const CRect& rect)
{
    begin(state);
    // CLEAR ignores the source and makes the pixels inside the rectangle and the clip fully
    // transparent.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
    cairo_fill(cr);
    end();
}

void CairoGraphicsContext::fillPath(const DrawState& state, const CGraphicsPath& path, bool evenOdd,
                                    const CColor& color, const CGraphicsTransform* extra)
{
    begin(state);
    // The extra transform is composed after the state's transform and before the path is built, so
    // path coordinates pass through both.
    if (extra)
    {
        const cairo_matrix_t m = toCairo(*extra);
        cairo_transform(cr, &m);
    }
    addPath(path);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    setSourceColor(color, state.globalAlpha);
    cairo_fill(cr);
    end();
}

void CairoGraphicsContext::strokePath(const DrawState& state, const CGraphicsPath& path, const CColor& color,
                                      const LineSettings& line, const CGraphicsTransform* extra)
{
    begin(state);
    if (extra)
    {
        const cairo_matrix_t m = toCairo(*extra);
        cairo_transform(cr, &m);
    }
    addPath(path);
    setSourceColor(color, state.globalAlpha);
    applyLine(line);
    cairo_stroke(cr);
    end();
}

void CairoGraphicsContext::fillLinearGradient(const DrawState& state, const CGraphicsPath& path,
                                              const CGradient& gradient, const CPoint& startPoint,
                                              const CPoint& endPoint, bool evenOdd,
                                              const CGraphicsTransform* extra)
{
    begin(state);
    if (extra)
    {
        const cairo_matrix_t m = toCairo(*extra);
        cairo_transform(cr, &m);
    }
    addPath(path);
    // The start and end points are in the same space as the path, including any extra transform.
    cairo_pattern_t* pattern =
        cairo_pattern_create_linear(startPoint.x, startPoint.y, endPoint.x, endPoint.y);
    for (const auto& [offset, color] : gradient.getColorStops())
        cairo_pattern_add_color_stop_rgba(pattern, offset, color.normRed(), color.normGreen(),
                                          color.normBlue(), color.normAlpha() * state.globalAlpha);
    cairo_set_source(cr, pattern);
    cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    // cairo_set_source took the context's own reference, so dropping ours here leaves the pattern
    // alive until end restores the state.
    cairo_pattern_destroy(pattern);
    end();
}

bool CairoGraphicsContext::drawBitmap(const DrawState& state, IPlatformBitmap& platformBitmap,
                                      const CRect& dest, const CPoint& offset, float alpha,
                                      BitmapInterpolationQuality quality)
{
    auto* bitmap = dynamic_cast<CairoBitmap*>(&platformBitmap);
    if (!bitmap)
        return false;
    const CGraphicsTransform& t = state.transform;
    const double deviceScale = t.getScaleX();
    const double imageScale = bitmap->getScaleFactor();
    // Device pixels per image pixel; for example a 2x image at device scale 2 gives 1 (not
    // zoomed), and a 1x image at 1.5 gives 1.5.
    const double scale = deviceScale / imageScale;
    const bool zoomed = std::abs(scale - 1.) > 1e-9;
    // The resampled copy only fits a uniform, positive, unrotated scale; kLow quality also takes
    // the filtered path below.
    const bool plainScale = !t.hasRotationOrSkew() && t.m11 == t.m22 && t.m11 > 0.;
    if (zoomed && plainScale && quality != BitmapInterpolationQuality::kLow)
    {
        // A zoomed picture comes from its smoothly resampled copy, placed on whole device pixels.
        cairo_surface_t* scaled = bitmap->getScaledSurface(scale);
        if (!scaled)
            return false;
        begin(state);
        cairo_rectangle(cr, dest.left, dest.top, dest.getWidth(), dest.getHeight());
        // The clip is set in user space before the matrix reset, so it still bounds the picture to
        // dest.
        cairo_clip(cr);
        // The image's top-left in device pixels; the matrix is reset so the copy is placed there,
        // rounded, and copied pixel for pixel with nearest filtering.
        const CPoint origin = t.transform(CPoint(dest.left - offset.x, dest.top - offset.y));
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, scaled, std::round(origin.x), std::round(origin.y));
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    }
    else
    {
        cairo_surface_t* image = bitmap->getSurface();
        if (!image)
            return false;
        begin(state);
        cairo_rectangle(cr, dest.left, dest.top, dest.getWidth(), dest.getHeight());
        cairo_clip(cr);
        cairo_translate(cr, dest.left - offset.x, dest.top - offset.y);
        // Dividing by the image's scale makes one image pixel cover 1/imageScale user units; a 2x
        // image at device scale 2 ends with xx = 1.
        if (imageScale != 1.)
            cairo_scale(cr, 1. / imageScale, 1. / imageScale);
        cairo_set_source_surface(cr, image, 0., 0.);
        // One image pixel per device pixel at an integral position: copy pixels exactly.
        // Otherwise filter smoothly.
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        // Exact means a unit scale, no rotation and a whole-pixel offset; for example x0 = 10.5
        // fails, so the chosen filter smooths it.
        const bool exact = m.xx == 1. && m.yy == 1. && m.xy == 0. && m.yx == 0. && m.x0 == std::floor(m.x0) &&
                           m.y0 == std::floor(m.y0);
        cairo_filter_t filter = CAIRO_FILTER_GOOD;
        switch (quality)
        {
        case BitmapInterpolationQuality::kLow:
            filter = CAIRO_FILTER_FAST;
            break;
        case BitmapInterpolationQuality::kMedium:
            filter = CAIRO_FILTER_BILINEAR;
            break;
        case BitmapInterpolationQuality::kDefault:
        case BitmapInterpolationQuality::kHigh:
            filter = CAIRO_FILTER_GOOD;
            break;
        }
        cairo_pattern_set_filter(cairo_get_source(cr), exact ? CAIRO_FILTER_NEAREST : filter);
    }
    const float totalAlpha = alpha * state.globalAlpha;
    // cairo_paint covers only the clip, that is dest within the state's clip, so the picture never
    // spills outside dest.
    if (totalAlpha >= 1.f)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, totalAlpha);
    end();
    return true;
}

void CairoGraphicsContext::drawString(const DrawState& state, const IPlatformFont& platformFont,
                                      std::string_view text, const CPoint& point, const CColor& color,
                                      bool antialias)
{
    const auto* font = dynamic_cast<const CairoFont*>(&platformFont);
    if (!font)
        return;
    begin(state);
    PangoLayout* layout = font->createLayout(cr, text);
    if (!antialias)
    {
        cairo_font_options_t* options =
            cairo_font_options_copy(pango_cairo_context_get_font_options(pango_layout_get_context(layout)));
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
        pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
        cairo_font_options_destroy(options);
        pango_layout_context_changed(layout);
    }
    // point is the baseline position; the layout's top goes above it by the baseline, for example
    // 12 units higher when the baseline is 12.
    const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    cairo_move_to(cr, point.x, point.y - baseline);
    setSourceColor(color, state.globalAlpha);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    end();
}

} // namespace VSTGUI
