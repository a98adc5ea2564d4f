/*
 * Each factory checks the size against the limits and otherwise returns a bitmap of size 0 with
 * nothing to decode. PNG bytes are kept until getSurface decodes them once and keeps the surface;
 * a lazy image asks its loader at each decode. getScaledSurface caches one resampled copy,
 * decoding a throwaway full-size image when none is kept.
 */
#include "vstgui/lib/platform/PlatformBitmap.h"

#include <cairo.h>

#include <atomic>
#include <cmath>
#include <cstring>

namespace VSTGUI {
namespace {

// Atomic because different bitmaps, each under its own lock, may decode on different threads at
// once; failed attempts count too.
std::atomic<uint64> decodeCount{0};

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32 readBigEndian32(const unsigned char* p) {
  return (uint32{p[0]} << 24) | (uint32{p[1]} << 16) | (uint32{p[2]} << 8) | uint32{p[3]};
}

struct ReadCursor {
  const unsigned char* data;
  size_t size;
  size_t position;
};

cairo_status_t readFromMemory(void* closure, unsigned char* out, unsigned int length) {
  auto* cursor = static_cast<ReadCursor*>(closure);
  // Written as a subtraction so the test cannot overflow, since position never passes size; a
  // truncated stream ends in a read error.
  if (cursor->size - cursor->position < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(out, cursor->data + cursor->position, length);
  cursor->position += length;
  return CAIRO_STATUS_SUCCESS;
}

} // namespace

SharedPointer<PlatformBitmap> PlatformBitmap::createFromPNG(const void* data, size_t size, double scaleFactor) {
  auto bitmap = owned(new PlatformBitmap());
  bitmap->scaleFactor = scaleFactor > 0. ? scaleFactor : 1.;
  const auto* bytes = static_cast<const unsigned char*>(data);
  // Signature, then the IHDR chunk: length, type, width, height.
  if (!bytes || size < 33 || std::memcmp(bytes, kPngSignature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
    return bitmap;
  // The 33 bytes are 8 signature, 4 length, 4 type, 13 header data and 4 CRC; width sits at 8 + 4
  // + 4 = 16, height right after. Decoding later checks the pixels agree with these values.
  const uint32 width = readBigEndian32(bytes + 16);
  const uint32 height = readBigEndian32(bytes + 20);
  // Each side may reach 16384 but not the area: 8192 × 8192 (exactly 67,108,864 pixels) passes,
  // 16384 × 16384 does not.
  if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension ||
      uint64{width} * height > kMaxPixels)
    return bitmap;
  bitmap->pngData.assign(bytes, bytes + size);
  bitmap->width = width;
  bitmap->height = height;
  return bitmap;
}

SharedPointer<PlatformBitmap> PlatformBitmap::createLazy(uint32 width, uint32 height, double scaleFactor,
                                                         std::function<std::vector<unsigned char>()> load) {
  auto bitmap = owned(new PlatformBitmap());
  bitmap->scaleFactor = scaleFactor > 0. ? scaleFactor : 1.;
  if (!load || width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension ||
      uint64{width} * height > kMaxPixels)
    return bitmap;
  bitmap->loadPng = std::move(load);
  bitmap->width = width;
  bitmap->height = height;
  return bitmap;
}

SharedPointer<PlatformBitmap> PlatformBitmap::createBlank(uint32 width, uint32 height, double scaleFactor) {
  auto bitmap = owned(new PlatformBitmap());
  bitmap->scaleFactor = scaleFactor > 0. ? scaleFactor : 1.;
  if (width == 0 || height == 0 || width > kMaxDimension || height > kMaxDimension ||
      uint64{width} * height > kMaxPixels)
    return bitmap;
  bitmap->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
  // On failure cairo returns a surface in an error state rather than null; it is still destroyed
  // and the bitmap stays empty.
  if (cairo_surface_status(bitmap->surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(bitmap->surface);
    bitmap->surface = nullptr;
    return bitmap;
  }
  bitmap->width = width;
  bitmap->height = height;
  return bitmap;
}

PlatformBitmap::~PlatformBitmap() {
  if (surface) cairo_surface_destroy(surface);
  if (scaledSurface) cairo_surface_destroy(scaledSurface);
}

bool PlatformBitmap::isDecoded() const {
  std::lock_guard<std::mutex> guard(lock);
  return surface != nullptr;
}

cairo_surface_t* PlatformBitmap::getScaledSurface(double scale) {
  std::lock_guard<std::mutex> guard(lock);
  // Only an exactly equal scale reuses the cache; any other scale rebuilds it and drops the old
  // copy.
  if (scaledSurface && scaledFor == scale) return scaledSurface;
  if (scale <= 0.) return nullptr;
  // Rounded up: a 100 × 50 image at 1.5 gives 150 × 75, at 0.333 gives 34 × 17. The limits allow
  // twice the side and four times the area.
  const double w = std::ceil(width * scale), h = std::ceil(height * scale);
  if (w > kMaxDimension * 2. || h > kMaxDimension * 2. || w * h > static_cast<double>(kMaxPixels) * 4.) return nullptr;
  // The full-size pixels: those kept for drawing at the image's own size, or decoded just for
  // this and dropped again (the PNG bytes stay for the next time).
  cairo_surface_t* source = surface;
  const bool transient = !source;
  if (transient) source = decode();
  // A failed decode has also dropped the bytes and loader, so later calls answer null at once.
  if (!source) return nullptr;
  cairo_surface_t* scaled = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
  if (cairo_surface_status(scaled) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(scaled);
    if (transient) cairo_surface_destroy(source);
    return nullptr;
  }
  cairo_t* cr = cairo_create(scaled);
  // With the context scaled, a fill over the image's own pixel size covers the whole target.
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, source, 0., 0.);
  // Between half and full size every source pixel still reaches the result through a bilinear
  // filter, which costs a fraction of the wider one that smaller scales and enlargements need.
  cairo_pattern_set_filter(cairo_get_source(cr),
                           scale >= 0.5 && scale < 1. ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD);
  // Pad repeats border pixels where the filter reaches past the image, so edges do not fade toward
  // transparent.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0., 0., width, height);
  cairo_fill(cr);
  cairo_destroy(cr);
  if (transient) cairo_surface_destroy(source);
  if (scaledSurface) cairo_surface_destroy(scaledSurface);
  scaledSurface = scaled;
  scaledFor = scale;
  return scaledSurface;
}

cairo_surface_t* PlatformBitmap::getSurface() {
  std::lock_guard<std::mutex> guard(lock);
  // Also returns at once when nothing is left to decode: an empty image, or one whose decode
  // failed.
  if (surface || (pngData.empty() && !loadPng)) return surface;
  surface = decode();
  // Kept decoded from now on: the bytes are no longer needed.
  pngData.clear();
  pngData.shrink_to_fit();
  return surface;
}

cairo_surface_t* PlatformBitmap::decode() {
  // Bytes from the loader are for this decoding only.
  std::vector<unsigned char> loaded;
  // The loader is asked only when no bytes are stored; an empty answer drops it so it is not asked
  // again.
  if (pngData.empty() && loadPng) loaded = loadPng();
  const std::vector<unsigned char>& bytes = loaded.empty() ? pngData : loaded;
  if (bytes.empty()) {
    loadPng = nullptr;
    return nullptr;
  }
  ReadCursor cursor{bytes.data(), bytes.size(), 0};
  cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(readFromMemory, &cursor);
  ++decodeCount;
  // Another size than announced is refused, e.g. a lazy 64 × 64 image whose loader yields 32 × 32,
  // so getPixelSize stays true.
  if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS ||
      static_cast<uint32>(cairo_image_surface_get_width(decoded)) != width ||
      static_cast<uint32>(cairo_image_surface_get_height(decoded)) != height) {
    cairo_surface_destroy(decoded);
    // Undecodable: forget the bytes so that we never try again; the size stays as the
    // header said, so layouts do not change, but nothing is drawn.
    pngData.clear();
    pngData.shrink_to_fit();
    loadPng = nullptr;
    return nullptr;
  }
  return decoded;
}

void PlatformBitmap::prepare(double scale) {
  // Scales within 1e-9 of 1 count as 1, so rounding noise uses the decoded image instead of a
  // near-identical resampled copy.
  if (std::abs(scale - 1.) <= 1e-9)
    getSurface();
  else
    getScaledSurface(scale);
}

uint64 PlatformBitmap::getDecodeCount() { return decodeCount; }

} // namespace VSTGUI
