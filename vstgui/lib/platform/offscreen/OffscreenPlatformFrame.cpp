#include "vstgui/lib/platform/offscreen/OffscreenPlatformFrame.h"

#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/platform/IPlatformFrameCallback.h"
#include "vstgui/lib/platform/offscreen/OffscreenFrameConfig.h"

#include <cairo.h>

#include <cmath>

namespace VSTGUI {

OffscreenPlatformFrame::OffscreenPlatformFrame(IPlatformFrameCallback* frameCallback, const CRect& frameSize,
                                               double scale)
: callback(frameCallback), size(frameSize), scaleFactor(scale > 0. ? scale : 1.) {
  makeSurface();
}

OffscreenPlatformFrame::~OffscreenPlatformFrame() {
  if (surface) cairo_surface_destroy(surface);
}

SharedPointer<IPlatformFrame> OffscreenPlatformFrame::create(IPlatformFrameCallback* callback, const CRect& size,
                                                             void*, PlatformType, IPlatformFrameConfig* config) {
  const auto* offscreenConfig = dynamic_cast<const OffscreenFrameConfig*>(config);
  return owned(new OffscreenPlatformFrame(callback, size, offscreenConfig ? offscreenConfig->scaleFactor : 1.));
}

void OffscreenPlatformFrame::makeSurface() {
  if (surface) cairo_surface_destroy(surface);
  const int w = std::max(1, static_cast<int>(std::ceil(size.getWidth() * scaleFactor)));
  const int h = std::max(1, static_cast<int>(std::ceil(size.getHeight() * scaleFactor)));
  surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
}

bool OffscreenPlatformFrame::getSize(CRect& frameSize) const {
  frameSize = size;
  return true;
}

bool OffscreenPlatformFrame::setSize(const CRect& newSize) {
  size = newSize;
  makeSurface();
  pending.clear();
  pending.push_back(CRect(0., 0., size.getWidth(), size.getHeight()).makeIntegral());
  return true;
}

bool OffscreenPlatformFrame::invalidRect(const CRect& rect) {
  CRect r = rect;
  r.bound(CRect(0., 0., std::ceil(size.getWidth()), std::ceil(size.getHeight())));
  if (r.isEmpty()) return false;
  for (const CRect& existing : pending)
    if (existing.rectInside(r)) return true;
  std::erase_if(pending, [&](const CRect& existing) { return r.rectInside(existing); });
  pending.push_back(r);
  return true;
}

bool OffscreenPlatformFrame::getCurrentMousePosition(CPoint& mousePosition) const {
  mousePosition = mouse;
  return true;
}

bool OffscreenPlatformFrame::getCurrentMouseButtons(CButtonState& buttons) const {
  buttons = mouseButtons;
  return true;
}

void OffscreenPlatformFrame::onFrameClosed() {
  callback = nullptr;
  pending.clear();
}

std::vector<CRect> OffscreenPlatformFrame::render() {
  std::vector<CRect> drawn = std::move(pending);
  pending.clear();
  lastDrawCount = 0;
  if (!callback || drawn.empty() || !surface) return drawn;
  cairo_t* cr = cairo_create(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  auto context = makeOwned<CDrawContext>(cr, CRect(0., 0., w, h), scaleFactor);
  for (const CRect& rect : drawn) {
    // Like a back buffer: the area is cleared, then the views draw into it.
    context->saveGlobalState();
    context->setClipRect(rect);
    context->clearRect(rect);
    context->restoreGlobalState();
    const uint64 before = context->getDrawCount();
    callback->platformDrawRect(context, rect);
    lastDrawCount += context->getDrawCount() - before;
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return drawn;
}

} // namespace VSTGUI
