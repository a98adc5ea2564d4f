// Helpers for the toolkit core tests: pictures made here as PNG bytes, a view that draws
// through a function, and screenshots into the build folder.
#pragma once

#include "TestEnvironment.h"
#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/CView.h"
#include "vstgui/lib/platform/offscreen/OffscreenFrame.h"

#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace CoreTest {

using namespace VSTGUI;

// A PNG of width × height pixels coloured by color(x, y).
inline std::vector<uint8_t> makePng(int width, int height, const std::function<CColor(int, int)>& color) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const CColor c = color(x, y);
      auto pre = [&](uint8_t v) { return static_cast<uint32_t>(v * c.alpha / 255); };
      const uint32_t pixel = (uint32_t{c.alpha} << 24) | (pre(c.red) << 16) | (pre(c.green) << 8) | pre(c.blue);
      *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = pixel;
    }
  cairo_surface_mark_dirty(surface);
  std::vector<uint8_t> bytes;
  cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* chunk, unsigned int length) {
        auto* out = static_cast<std::vector<uint8_t>*>(closure);
        out->insert(out->end(), chunk, chunk + length);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  cairo_surface_destroy(surface);
  return bytes;
}

inline std::vector<uint8_t> solidPng(int width, int height, CColor color) {
  return makePng(width, height, [color](int, int) { return color; });
}

// A view whose drawing is a function; counts its draws.
class FunctionView : public CView {
public:
  using DrawFunc = std::function<void(CDrawContext*, const CRect&)>;
  FunctionView(const CRect& size, DrawFunc func) : CView(size), drawFunc(std::move(func)) {}
  void draw(CDrawContext* context) override {
    ++draws;
    if (drawFunc) drawFunc(context, getViewSize());
    setDirty(false);
  }
  DrawFunc drawFunc;
  int draws{0};
};

// Colours compared per channel within a tolerance (antialiasing, rounding).
inline bool near(const CColor& a, const CColor& b, int tolerance = 2) {
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

inline std::string describe(const CColor& c) {
  return "(" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "," +
         std::to_string(c.alpha) + ")";
}

inline std::string outputPath(const std::string& name)
{
    return testsupport::TestEnvironment::outputDir() + "/" + name;
}

} // namespace CoreTest
