// A picture as a cairo image: PNG bytes, decoded on first use. The decoded pixels are guarded
// so that one other thread may prepare the picture before it is drawn; everything else is for
// one thread.
#pragma once

#include "vstgui/lib/platform/IPlatformBitmap.h"

#include <mutex>

typedef struct _cairo_surface cairo_surface_t;

namespace VSTGUI
{

class CairoBitmap : public IPlatformBitmap
{
public:
    // See IPlatformFactory::createBitmap: the size is already checked.
    CairoBitmap(uint32 width, uint32 height, double scaleFactor, std::vector<unsigned char> pngData,
                PngLoader loadPng);
    // A blank image, already decoded (size 0 when the memory cannot be had).
    CairoBitmap(uint32 width, uint32 height, double scaleFactor);
    ~CairoBitmap() override;

    CPoint getPixelSize() const override { return {static_cast<CCoord>(width), static_cast<CCoord>(height)}; }
    double getScaleFactor() const override { return scaleFactor; }
    bool isDecoded() const override;
    void prepare(double scale) override;
    CColor getPixel(uint32 x, uint32 y) override;
    bool setPixel(uint32 x, uint32 y, const CColor& color) override;
    std::vector<unsigned char> encodePNG() override;

    // The decoded image (decoding now if needed), or null for an empty or undecodable image.
    // A PNG that fails to decode is forgotten: later calls return null at once.
    cairo_surface_t* getSurface();

    // The image resampled smoothly by `scale` (its size rounded up), made on first use for that
    // scale and kept until another scale is asked for; null when the image cannot be decoded.
    // Drawing a zoomed picture from it is a plain pixel copy. The full-size pixels it was made from
    // are not kept unless the image was drawn at its own size too (the PNG bytes stay instead).
    cairo_surface_t* getScaledSurface(double scale);

    // Prepares each picture (which must all be CairoBitmaps) for its scale, largest first: the
    // full-size pixels that are decoded only to make a resampled copy go into one piece of memory,
    // reused from picture to picture and given back at the end.
    static void prepareAll(const std::vector<std::pair<PlatformBitmapPtr, double>>& pictures);

private:
    // Decodes the PNG bytes (from the loader when there are none); null when they do not decode.
    // Pixels needed only for a moment (`transient`) may live in memory lent by prepareAll.
    // Called with `lock` held.
    cairo_surface_t* decode(bool transient);

    std::vector<unsigned char> pngData;
    PngLoader loadPng;
    uint32 width{0};
    uint32 height{0};
    double scaleFactor{1.};
    cairo_surface_t* surface{nullptr};
    cairo_surface_t* scaledSurface{nullptr};
    double scaledFor{0.};
    mutable std::mutex lock;
};

} // namespace VSTGUI
