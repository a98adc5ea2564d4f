// One pixel image behind a CBitmap: PNG bytes, decoded on first use into a cairo image. An image
// may be prepared on another thread before it is drawn (see prepare); the decoded pixels are
// guarded for that, everything else is for one thread.
#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/CPoint.h"
#include "vstgui/lib/SharedPointer.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI {

class PlatformBitmap : public CBaseObject {
public:
  // Largest accepted width or height, and area, of a picture (larger ones are refused
  // before any pixel memory is allocated).
  static constexpr uint32 kMaxDimension = 16384;
  static constexpr uint64 kMaxPixels = uint64{64} << 20;

  // Keeps a copy of the PNG bytes and reads the size from the header. Data that is not a
  // PNG, or claims a size beyond the limits, gives an image of size 0 that draws nothing.
  static SharedPointer<PlatformBitmap> createFromPNG(const void* data, size_t size, double scaleFactor = 1.);
  // An image of the given pixel size whose PNG bytes `loadPng` gives when the pixels are first
  // needed (and again for each later decoding; the bytes are not kept). Bytes that do not decode
  // to that size draw nothing.
  static SharedPointer<PlatformBitmap> createLazy(uint32 width, uint32 height, double scaleFactor,
                                                  std::function<std::vector<unsigned char>()> loadPng);
  // A blank (transparent) image of the given pixel size, already decoded.
  static SharedPointer<PlatformBitmap> createBlank(uint32 width, uint32 height, double scaleFactor = 1.);
  ~PlatformBitmap() override;

  // Size in pixels, known without decoding.
  CPoint getPixelSize() const { return {static_cast<CCoord>(width), static_cast<CCoord>(height)}; }
  double getScaleFactor() const { return scaleFactor; }
  bool isEmpty() const { return width == 0 || height == 0; }
  bool isDecoded() const;

  // The decoded image (decoding now if needed), or null for an empty or undecodable image.
  // A PNG that fails to decode is forgotten: later calls return null at once.
  cairo_surface_t* getSurface();

  // The image resampled smoothly by `scale` (its size rounded up), made on first use for that
  // scale and kept until another scale is asked for; null when the image cannot be decoded.
  // Drawing a zoomed picture from it is a plain pixel copy. The full-size pixels it was made from
  // are not kept unless the image was drawn at its own size too (the PNG bytes stay instead).
  cairo_surface_t* getScaledSurface(double scale);

  // Makes what drawing at `scale` device pixels per image pixel will use (the decoded image at
  // 1, else the resampled one), so that the first drawing finds it ready. Safe to call from one
  // other thread while nothing draws the image yet.
  void prepare(double scale);

  // How many images were decoded in this process (lets tests see lazy decoding).
  static uint64 getDecodeCount();

private:
  PlatformBitmap() = default;
  // Decodes the PNG bytes (from the loader when there are none); null when they do not decode.
  // Called with `lock` held.
  cairo_surface_t* decode();

  std::vector<unsigned char> pngData;
  std::function<std::vector<unsigned char>()> loadPng;
  uint32 width{0};
  uint32 height{0};
  double scaleFactor{1.};
  cairo_surface_t* surface{nullptr};
  cairo_surface_t* scaledSurface{nullptr};
  double scaledFor{0.};
  mutable std::mutex lock;
};

using PlatformBitmapPtr = SharedPointer<PlatformBitmap>;

} // namespace VSTGUI
