#include "vstgui/lib/CDrawContext.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CGradient.h"
#include "vstgui/lib/platform/PlatformFont.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace VSTGUI {
namespace {

constexpr double kDegrees = std::numbers::pi / 180.;

cairo_matrix_t toCairo(const CGraphicsTransform& t) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
  return m;
}

} // namespace

CDrawContext::CDrawContext(cairo_t* context, const CRect& surface, double scale)
: cr(cairo_reference(context)), surfaceRect(surface), scaleFactor(scale > 0. ? scale : 1.) {
  transforms.push_back(CGraphicsTransform().scale(scaleFactor, scaleFactor));
  states.push_back(State{});
  states.back().deviceClip = surfaceRect;
  states.back().font = kSystemFont;
}

CDrawContext::~CDrawContext() { cairo_destroy(cr); }

// ---- transforms ----

void CDrawContext::pushTransform(const CGraphicsTransform& transform) {
  transforms.push_back(getCurrentTransform() * transform);
}

void CDrawContext::popTransform() {
  if (transforms.size() > 1) transforms.pop_back();
}

CCoord CDrawContext::getHairlineSize() const {
  const double scale = getCurrentTransform().getScaleX();
  return scale > 0. ? 1. / scale : 1.;
}

CDrawContext::Transform::Transform(CDrawContext& drawContext, const CGraphicsTransform& transform)
: context(drawContext), pushed(!transform.isInvariant()) {
  if (pushed) context.pushTransform(transform);
}

CDrawContext::Transform::~Transform() {
  if (pushed) context.popTransform();
}

// ---- global state ----

void CDrawContext::saveGlobalState() { states.push_back(state()); }

void CDrawContext::restoreGlobalState() {
  if (states.size() > 1) states.pop_back();
}

void CDrawContext::setClipRect(const CRect& clip) {
  CRect device = getCurrentTransform().transform(clip);
  device.normalize();
  device.bound(surfaceRect);
  state().deviceClip = device;
}

CRect& CDrawContext::getClipRect(CRect& clip) const {
  clip = getCurrentTransform().inverse().transform(state().deviceClip);
  return clip;
}

void CDrawContext::resetClipRect() { state().deviceClip = surfaceRect; }

void CDrawContext::setGlobalAlpha(float alpha) { state().globalAlpha = std::clamp(alpha, 0.f, 1.f); }

void CDrawContext::setFont(CFontRef font, CCoord size, int32 style) {
  if (!font) return;
  if ((size > 0. && size != font->getSize()) || (style >= 0 && style != font->getStyle())) {
    auto copy = makeOwned<CFontDesc>(*font);
    if (size > 0.) copy->setSize(size);
    if (style >= 0) copy->setStyle(style);
    state().font = copy;
  } else {
    state().font = font;
  }
}

// ---- drawing helpers ----

bool CDrawContext::beginDraw() {
  const CRect& clip = state().deviceClip;
  if (clip.isEmpty() || state().globalAlpha <= 0.f) return false;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, clip.left, clip.top, clip.getWidth(), clip.getHeight());
  cairo_clip(cr);
  const cairo_matrix_t m = toCairo(getCurrentTransform());
  cairo_set_matrix(cr, &m);
  cairo_set_antialias(cr, state().drawMode.antiAliasing() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  ++drawCount;
  return true;
}

void CDrawContext::finishDraw() { cairo_restore(cr); }

void CDrawContext::setSourceColor(const CColor& color) {
  cairo_set_source_rgba(cr, color.normRed(), color.normGreen(), color.normBlue(),
                        color.normAlpha() * state().globalAlpha);
}

void CDrawContext::applyLineStyle() {
  const State& s = state();
  cairo_set_line_width(cr, s.lineWidth);
  static constexpr cairo_line_cap_t caps[] = {CAIRO_LINE_CAP_BUTT, CAIRO_LINE_CAP_ROUND, CAIRO_LINE_CAP_SQUARE};
  static constexpr cairo_line_join_t joins[] = {CAIRO_LINE_JOIN_MITER, CAIRO_LINE_JOIN_ROUND, CAIRO_LINE_JOIN_BEVEL};
  cairo_set_line_cap(cr, caps[s.lineStyle.getLineCap()]);
  cairo_set_line_join(cr, joins[s.lineStyle.getLineJoin()]);
  if (s.lineStyle.isSolid()) {
    cairo_set_dash(cr, nullptr, 0, 0.);
  } else {
    std::vector<double> dashes;
    for (CCoord length : s.lineStyle.getDashLengths()) dashes.push_back(length * s.lineWidth);
    cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), s.lineStyle.getDashPhase() * s.lineWidth);
  }
}

CPoint CDrawContext::alignPoint(const CPoint& p) const {
  if (!state().drawMode.integralMode()) return p;
  CPoint device = getCurrentTransform().transform(p);
  device.x = std::round(device.x) - 0.5;
  device.y = std::round(device.y) - 0.5;
  return getCurrentTransform().inverse().transform(device);
}

CRect CDrawContext::alignRect(const CRect& r) const {
  if (!state().drawMode.integralMode() || getCurrentTransform().hasRotationOrSkew()) return r;
  // Stroked edges on the pixel centres just inside the rectangle.
  CRect device = getCurrentTransform().transform(r);
  device.left = std::round(device.left) + 0.5;
  device.top = std::round(device.top) + 0.5;
  device.right = std::round(device.right) - 0.5;
  device.bottom = std::round(device.bottom) - 0.5;
  return getCurrentTransform().inverse().transform(device);
}

void CDrawContext::addPath(const CGraphicsPath& path) {
  using Kind = CGraphicsPath::Element::Kind;
  for (const auto& e : path.getElements()) {
    switch (e.kind) {
      case Kind::kBeginSubpath:
        cairo_new_sub_path(cr);
        cairo_move_to(cr, e.point.x, e.point.y);
        break;
      case Kind::kLine:
        cairo_line_to(cr, e.point.x, e.point.y);
        break;
      case Kind::kArc: {
        const CPoint c = e.rect.getCenter();
        const double rx = e.rect.getWidth() / 2., ry = e.rect.getHeight() / 2.;
        if (rx <= 0. || ry <= 0.) break;
        cairo_matrix_t saved;
        cairo_get_matrix(cr, &saved);
        cairo_translate(cr, c.x, c.y);
        cairo_scale(cr, rx, ry);
        if (e.clockwise)
          cairo_arc(cr, 0., 0., 1., e.startAngle * kDegrees, e.endAngle * kDegrees);
        else
          cairo_arc_negative(cr, 0., 0., 1., e.startAngle * kDegrees, e.endAngle * kDegrees);
        cairo_set_matrix(cr, &saved);
        break;
      }
      case Kind::kEllipse: {
        const CPoint c = e.rect.getCenter();
        const double rx = e.rect.getWidth() / 2., ry = e.rect.getHeight() / 2.;
        if (rx <= 0. || ry <= 0.) break;
        cairo_matrix_t saved;
        cairo_get_matrix(cr, &saved);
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
      case Kind::kRoundRect: {
        const CRect& r = e.rect;
        const double radius = std::min({e.radius, r.getWidth() / 2., r.getHeight() / 2.});
        if (radius <= 0.) {
          cairo_rectangle(cr, r.left, r.top, r.getWidth(), r.getHeight());
          break;
        }
        cairo_new_sub_path(cr);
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

// ---- primitives ----

void CDrawContext::drawLine(const CPoint& start, const CPoint& end) {
  if (!beginDraw()) return;
  const CPoint a = alignPoint(start), b = alignPoint(end);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  setSourceColor(state().frameColor);
  applyLineStyle();
  cairo_stroke(cr);
  finishDraw();
}

void CDrawContext::drawLines(const LineList& lines) {
  if (lines.empty() || !beginDraw()) return;
  for (const auto& [start, end] : lines) {
    const CPoint a = alignPoint(start), b = alignPoint(end);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
  }
  setSourceColor(state().frameColor);
  applyLineStyle();
  cairo_stroke(cr);
  finishDraw();
}

void CDrawContext::drawPolygon(const PointList& points, CDrawStyle style) {
  if (points.size() < 2 || !beginDraw()) return;
  const bool stroke = style != kDrawFilled;
  for (size_t i = 0; i < points.size(); ++i) {
    const CPoint p = stroke ? alignPoint(points[i]) : points[i];
    if (i == 0)
      cairo_move_to(cr, p.x, p.y);
    else
      cairo_line_to(cr, p.x, p.y);
  }
  if (style != kDrawStroked) {
    cairo_close_path(cr);
    setSourceColor(state().fillColor);
    if (stroke)
      cairo_fill_preserve(cr);
    else
      cairo_fill(cr);
  }
  if (stroke) {
    setSourceColor(state().frameColor);
    applyLineStyle();
    cairo_stroke(cr);
  }
  finishDraw();
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle style) {
  if (!beginDraw()) return;
  CRect r = rect;
  r.normalize();
  if (style != kDrawStroked) {
    CRect fill = r;
    const CDrawMode mode = state().drawMode;
    if (mode.integralMode() && !getCurrentTransform().hasRotationOrSkew()) {
      CRect device = getCurrentTransform().transform(fill);
      device.left = std::round(device.left);
      device.top = std::round(device.top);
      device.right = std::round(device.right);
      device.bottom = std::round(device.bottom);
      fill = getCurrentTransform().inverse().transform(device);
    }
    cairo_rectangle(cr, fill.left, fill.top, fill.getWidth(), fill.getHeight());
    setSourceColor(state().fillColor);
    cairo_fill(cr);
  }
  if (style != kDrawFilled) {
    const CRect s = alignRect(r);
    cairo_rectangle(cr, s.left, s.top, s.getWidth(), s.getHeight());
    setSourceColor(state().frameColor);
    applyLineStyle();
    cairo_stroke(cr);
  }
  finishDraw();
}

void CDrawContext::drawEllipse(const CRect& rect, CDrawStyle style) {
  auto path = owned(createGraphicsPath());
  path->addEllipse(rect);
  if (style != kDrawStroked) drawGraphicsPath(path, CGraphicsPath::kFilled);
  if (style != kDrawFilled) drawGraphicsPath(path, CGraphicsPath::kStroked);
}

void CDrawContext::clearRect(const CRect& rect) {
  if (!beginDraw()) return;
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, rect.left, rect.top, rect.getWidth(), rect.getHeight());
  cairo_fill(cr);
  finishDraw();
}

void CDrawContext::drawBitmap(CBitmap* bitmap, const CRect& dest, const CPoint& offset, float alpha) {
  if (!bitmap || bitmap->isEmpty() || dest.isEmpty()) return;
  const float totalAlpha = std::clamp(alpha, 0.f, 1.f) * state().globalAlpha;
  if (totalAlpha <= 0.f) return;
  // Device pixels per view unit here decide which rendering to use.
  const double deviceScale = getCurrentTransform().getScaleX();
  const PlatformBitmapPtr platformBitmap = bitmap->getBestPlatformBitmapForScaleFactor(deviceScale);
  // Only decode when something of the destination is visible.
  CRect visible = getCurrentTransform().transform(dest);
  visible.bound(state().deviceClip);
  if (visible.isEmpty() || !platformBitmap) return;
  const CGraphicsTransform& t = getCurrentTransform();
  const double imageScale = platformBitmap->getScaleFactor();
  const double scale = deviceScale / imageScale;
  const bool zoomed = std::abs(scale - 1.) > 1e-9;
  const bool plainScale = !t.hasRotationOrSkew() && t.m11 == t.m22 && t.m11 > 0.;
  if (zoomed && plainScale && state().interpolation != BitmapInterpolationQuality::kLow) {
    // A zoomed picture comes from its smoothly resampled copy, placed on whole device pixels.
    cairo_surface_t* scaled = platformBitmap->getScaledSurface(scale);
    if (!scaled || !beginDraw()) return;
    cairo_rectangle(cr, dest.left, dest.top, dest.getWidth(), dest.getHeight());
    cairo_clip(cr);
    const CPoint origin = t.transform(CPoint(dest.left - offset.x, dest.top - offset.y));
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, scaled, std::round(origin.x), std::round(origin.y));
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  } else {
    cairo_surface_t* image = platformBitmap->getSurface();
    if (!image || !beginDraw()) return;
    cairo_rectangle(cr, dest.left, dest.top, dest.getWidth(), dest.getHeight());
    cairo_clip(cr);
    cairo_translate(cr, dest.left - offset.x, dest.top - offset.y);
    if (imageScale != 1.) cairo_scale(cr, 1. / imageScale, 1. / imageScale);
    cairo_set_source_surface(cr, image, 0., 0.);
    // One image pixel per device pixel at an integral position: copy pixels exactly.
    // Otherwise filter smoothly.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    const bool exact = m.xx == 1. && m.yy == 1. && m.xy == 0. && m.yx == 0. && m.x0 == std::floor(m.x0) &&
                       m.y0 == std::floor(m.y0);
    cairo_filter_t filter = CAIRO_FILTER_GOOD;
    switch (state().interpolation) {
      case BitmapInterpolationQuality::kLow: filter = CAIRO_FILTER_FAST; break;
      case BitmapInterpolationQuality::kMedium: filter = CAIRO_FILTER_BILINEAR; break;
      case BitmapInterpolationQuality::kDefault:
      case BitmapInterpolationQuality::kHigh: filter = CAIRO_FILTER_GOOD; break;
    }
    cairo_pattern_set_filter(cairo_get_source(cr), exact ? CAIRO_FILTER_NEAREST : filter);
  }
  if (totalAlpha >= 1.f)
    cairo_paint(cr);
  else
    cairo_paint_with_alpha(cr, totalAlpha);
  finishDraw();
}

void CDrawContext::drawGraphicsPath(CGraphicsPath* path, CGraphicsPath::PathDrawMode mode,
                                    const CGraphicsTransform* transform) {
  if (!path || path->isEmpty() || !beginDraw()) return;
  if (transform) {
    const cairo_matrix_t m = toCairo(*transform);
    cairo_transform(cr, &m);
  }
  addPath(*path);
  if (mode == CGraphicsPath::kStroked) {
    setSourceColor(state().frameColor);
    applyLineStyle();
    cairo_stroke(cr);
  } else {
    cairo_set_fill_rule(cr, mode == CGraphicsPath::kFilledEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    setSourceColor(state().fillColor);
    cairo_fill(cr);
  }
  finishDraw();
}

void CDrawContext::fillLinearGradient(CGraphicsPath* path, const CGradient& gradient, const CPoint& startPoint,
                                      const CPoint& endPoint, bool evenOdd, const CGraphicsTransform* transform) {
  if (!path || path->isEmpty() || !beginDraw()) return;
  if (transform) {
    const cairo_matrix_t m = toCairo(*transform);
    cairo_transform(cr, &m);
  }
  addPath(*path);
  cairo_pattern_t* pattern = cairo_pattern_create_linear(startPoint.x, startPoint.y, endPoint.x, endPoint.y);
  for (const auto& [offset, color] : gradient.getColorStops())
    cairo_pattern_add_color_stop_rgba(pattern, offset, color.normRed(), color.normGreen(), color.normBlue(),
                                      color.normAlpha() * state().globalAlpha);
  cairo_set_source(cr, pattern);
  cairo_set_fill_rule(cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  cairo_fill(cr);
  cairo_pattern_destroy(pattern);
  finishDraw();
}

// ---- text ----

void CDrawContext::drawString(std::string_view text, const CRect& rect, CHoriTxtAlign align, bool antialias) {
  if (text.empty()) return;
  CFontRef font = state().font ? state().font.get() : kSystemFont;
  const PlatformFont& platformFont = font->getPlatformFont();
  const CCoord capHeight = platformFont.getCapHeight();
  CPoint point;
  if (capHeight > 0.)
    point.y = rect.bottom - (rect.getHeight() / 2. - capHeight / 2.);
  else
    point.y = rect.top + rect.getHeight() / 2. + font->getSize() / 2. - 1.;
  switch (align) {
    case kLeftText: point.x = rect.left; break;
    case kCenterText: point.x = rect.left + rect.getWidth() / 2. - platformFont.getStringWidth(text) / 2.; break;
    case kRightText: point.x = rect.right - platformFont.getStringWidth(text); break;
  }
  drawString(text, point, antialias);
}

void CDrawContext::drawString(std::string_view text, const CPoint& point, bool antialias) {
  if (text.empty() || !beginDraw()) return;
  CFontRef font = state().font ? state().font.get() : kSystemFont;
  PangoLayout* layout = font->getPlatformFont().createLayout(cr, text);
  if (!antialias) {
    cairo_font_options_t* options = cairo_font_options_copy(pango_cairo_context_get_font_options(pango_layout_get_context(layout)));
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    pango_layout_context_changed(layout);
  }
  const double baseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
  cairo_move_to(cr, point.x, point.y - baseline);
  setSourceColor(state().fontColor);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  finishDraw();
}

CCoord CDrawContext::getStringWidth(std::string_view text) {
  CFontRef font = state().font ? state().font.get() : kSystemFont;
  return font->getPlatformFont().getStringWidth(text);
}

} // namespace VSTGUI
