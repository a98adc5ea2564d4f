// One pixel image behind a CBitmap, made by the platform (see IPlatformFactory). The size is
// known without decoding: PNG pictures are decoded on first use, and an image may be prepared on
// another thread before it is drawn (see prepare).
#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/CColor.h"
#include "vstgui/lib/CPoint.h"
#include "vstgui/lib/SharedPointer.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace VSTGUI
{

class IPlatformBitmap : public CBaseObject
{
public:
    // Largest accepted width or height, and area, of a picture (larger ones are refused
    // before any pixel memory is allocated).
    static constexpr uint32 kMaxDimension = 16384;
    static constexpr uint64 kMaxPixels = uint64{64} << 20;

    using PngLoader = std::function<std::vector<unsigned char>()>;

    // Keeps a copy of the PNG bytes and reads the size from the header. Data that is not a
    // PNG, or claims a size beyond the limits, gives an image of size 0 that draws nothing.
    static SharedPointer<IPlatformBitmap> createFromPNG(const void* data, size_t size,
                                                        double scaleFactor = 1.);
    // An image of the given pixel size whose PNG bytes `loadPng` gives when the pixels are first
    // needed (and again for each later decoding; the bytes are not kept). Bytes that do not decode
    // to that size draw nothing.
    static SharedPointer<IPlatformBitmap> createLazy(uint32 width, uint32 height, double scaleFactor,
                                                     PngLoader loadPng);
    // A blank (transparent) image of the given pixel size, already decoded.
    static SharedPointer<IPlatformBitmap> createBlank(uint32 width, uint32 height, double scaleFactor = 1.);

    // Whether a picture of this pixel size is within the limits.
    static bool isAcceptedSize(uint32 width, uint32 height);

    // Size in pixels, known without decoding.
    virtual CPoint getPixelSize() const = 0;
    virtual double getScaleFactor() const = 0;
    bool isEmpty() const
    {
        const CPoint size = getPixelSize();
        return size.x <= 0. || size.y <= 0.;
    }
    virtual bool isDecoded() const = 0;

    // Makes what drawing at `scale` device pixels per image pixel will use, so that the first
    // drawing finds it ready. Safe to call from one other thread while nothing draws the image yet.
    virtual void prepare(double scale) = 0;
    // Prepares each picture for its scale as one job (see IPlatformFactory::preparePictures).
    static void prepareAll(const std::vector<std::pair<SharedPointer<IPlatformBitmap>, double>>& pictures);

    // The colour of one pixel (not premultiplied), decoding if needed; transparent outside the
    // image or when it cannot be decoded.
    virtual CColor getPixel(uint32 x, uint32 y) = 0;
    // Sets one pixel (colour not premultiplied), decoding if needed; false outside the image or
    // when it cannot be decoded. A resampled copy made earlier is dropped.
    virtual bool setPixel(uint32 x, uint32 y, const CColor& color) = 0;
    // The image as PNG file bytes (empty when it cannot be decoded).
    virtual std::vector<unsigned char> encodePNG() = 0;
    bool writePNG(const std::string& path);

    // How many images were decoded in this process (lets tests see lazy decoding). Platforms
    // count each decoding with countDecode().
    static uint64 getDecodeCount();
    static void countDecode();
};

using PlatformBitmapPtr = SharedPointer<IPlatformBitmap>;

} // namespace VSTGUI
