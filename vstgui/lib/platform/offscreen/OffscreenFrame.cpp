#include "vstgui/lib/platform/offscreen/OffscreenFrame.h"

#include "vstgui/lib/platform/offscreen/OffscreenFrameConfig.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace VSTGUI {

OffscreenFrame::OffscreenFrame(const CRect& size, double scaleFactor, VSTGUIEditorInterface* editor)
: loop(makeOwned<OffscreenRunLoop>()), cframe(new CFrame(size, editor)) {
  OffscreenFrameConfig config;
  config.runLoop = loop;
  config.scaleFactor = scaleFactor;
  keep = cframe;
  opened = cframe->open(this, PlatformType::kOffscreen, &config);
}

OffscreenFrame::~OffscreenFrame() {
  if (cframe->isOpen())
    cframe->close();
  else if (!opened)
    cframe->forget();
}

OffscreenPlatformFrame* OffscreenFrame::platform() const {
  return dynamic_cast<OffscreenPlatformFrame*>(cframe->getPlatformFrame());
}

std::vector<CRect> OffscreenFrame::render() { return platform() ? platform()->render() : std::vector<CRect>{}; }

void OffscreenFrame::renderAll() {
  cframe->invalid();
  render();
}

std::vector<CRect> OffscreenFrame::advance(uint64 ms) {
  loop->advance(ms);
  return render();
}

CColor OffscreenFrame::pixel(int x, int y) const {
  cairo_surface_t* surface = platform() ? platform()->getSurface() : nullptr;
  if (!surface || x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return CColor(0, 0, 0, 0);
  cairo_surface_flush(surface);
  const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  uint32 argb;
  std::memcpy(&argb, row + 4 * x, 4);
  const uint8 a = static_cast<uint8>(argb >> 24);
  if (a == 0) return CColor(0, 0, 0, 0);
  // Un-premultiply.
  auto channel = [a](uint32 value) { return static_cast<uint8>((value * 255 + a / 2) / a); };
  return CColor(channel((argb >> 16) & 0xff), channel((argb >> 8) & 0xff), channel(argb & 0xff), a);
}

int OffscreenFrame::pixelWidth() const {
  return platform() && platform()->getSurface() ? cairo_image_surface_get_width(platform()->getSurface()) : 0;
}

int OffscreenFrame::pixelHeight() const {
  return platform() && platform()->getSurface() ? cairo_image_surface_get_height(platform()->getSurface()) : 0;
}

bool OffscreenFrame::writePNG(const std::string& path) const {
  if (!platform() || !platform()->getSurface()) return false;
  return cairo_surface_write_to_png(platform()->getSurface(), path.c_str()) == CAIRO_STATUS_SUCCESS;
}

CMouseEventResult OffscreenFrame::mouseDown(const CPoint& where, const CButtonState& buttons) {
  if (platform()) platform()->setMouseState(where, buttons);
  CPoint p = where;
  return cframe->platformOnMouseDown(p, buttons);
}

CMouseEventResult OffscreenFrame::mouseMove(const CPoint& where, const CButtonState& buttons) {
  if (platform()) platform()->setMouseState(where, buttons);
  CPoint p = where;
  return cframe->platformOnMouseMoved(p, buttons);
}

CMouseEventResult OffscreenFrame::mouseUp(const CPoint& where, const CButtonState& buttons) {
  if (platform()) platform()->setMouseState(where, 0);
  CPoint p = where;
  return cframe->platformOnMouseUp(p, buttons);
}

void OffscreenFrame::click(const CPoint& where, const CButtonState& buttons) {
  mouseDown(where, buttons);
  mouseUp(where, buttons);
}

void OffscreenFrame::drag(const CPoint& from, const CPoint& to, const CButtonState& buttons, int steps) {
  mouseDown(from, buttons);
  steps = std::max(steps, 1);
  for (int i = 1; i <= steps; ++i) mouseMove(from + (to - from) * (static_cast<double>(i) / steps), buttons);
  mouseUp(to, buttons);
}

bool OffscreenFrame::wheel(const CPoint& where, float distance, CMouseWheelAxis axis, const CButtonState& buttons) {
  return cframe->platformOnMouseWheel(where, axis, distance, buttons);
}

bool OffscreenFrame::keyDown(const VstKeyCode& key) {
  VstKeyCode copy = key;
  return cframe->platformOnKeyDown(copy);
}

bool OffscreenFrame::keyUp(const VstKeyCode& key) {
  VstKeyCode copy = key;
  return cframe->platformOnKeyUp(copy);
}

bool OffscreenFrame::pressKey(const VstKeyCode& key) {
  const bool handled = keyDown(key);
  keyUp(key);
  return handled;
}

} // namespace VSTGUI
