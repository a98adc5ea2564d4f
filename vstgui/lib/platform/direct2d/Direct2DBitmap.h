// A picture as a WIC bitmap (32-bit premultiplied BGRA): PNG bytes decoded by WIC on first use,
// a smoothly resampled copy for zoomed drawing (as on Linux), and Direct2D copies made for the
// render target that draws it, made again after that target is replaced. Drawing into the picture
// goes through a WIC render target it owns. The decoded pixels are guarded so that one other
// thread may prepare the picture before it is drawn; everything else is for one thread.
#pragma once

#include "vstgui/lib/platform/IPlatformBitmap.h"
#include "vstgui/lib/platform/direct2d/Direct2DRenderTarget.h"

#include <mutex>

struct IWICBitmap;
struct ID2D1Bitmap;
struct ID2D1RenderTarget;

namespace VSTGUI
{

class Direct2DBitmap : public IPlatformBitmap
{
public:
    // See IPlatformFactory::createBitmap: the size is already checked.
    Direct2DBitmap(uint32 width, uint32 height, double scaleFactor, std::vector<unsigned char> pngData,
                   PngLoader loadPng);
    // A blank image, already decoded (size 0 when the memory cannot be had).
    Direct2DBitmap(uint32 width, uint32 height, double scaleFactor);
    ~Direct2DBitmap() override;

    CPoint getPixelSize() const override { return {static_cast<CCoord>(width), static_cast<CCoord>(height)}; }
    double getScaleFactor() const override { return scaleFactor; }
    bool isDecoded() const override;
    void prepare(double scale) override;
    CColor getPixel(uint32 x, uint32 y) override;
    bool setPixel(uint32 x, uint32 y, const CColor& color) override;
    std::vector<unsigned char> encodePNG() override;

    // The decoded pixels (decoding now if needed), or null for an empty or undecodable image.
    IWICBitmap* getWicBitmap();
    // The picture (or its copy resampled by `scale`, see CairoBitmap) as a bitmap of the render
    // target `target` whose device id is `deviceId`; made on first use for that target.
    ID2D1Bitmap* getDeviceBitmap(ID2D1RenderTarget* target, unsigned long long deviceId);
    ID2D1Bitmap* getScaledDeviceBitmap(ID2D1RenderTarget* target, unsigned long long deviceId, double scale);
    // The pixel size of the resampled copy for `scale`.
    CPoint getScaledSize(double scale) const;

    // Drawing into the picture: a render target on its pixels (null when it has none).
    SharedPointer<Direct2DRenderTarget> getRenderTarget();
    // Ends a frame being drawn into the picture, so that its pixels can be read.
    void flush();
    // How many Direct2D copies were made (lets tests see a rebuild after a lost target).
    static uint64 getDeviceBitmapCount();

private:
    IWICBitmap* decode();
    IWICBitmap* makeScaled(double scale);
    void pixelsChanged();

    std::vector<unsigned char> pngData;
    PngLoader loadPng;
    uint32 width{0};
    uint32 height{0};
    double scaleFactor{1.};
    IWICBitmap* wicBitmap{nullptr};
    IWICBitmap* scaledWic{nullptr};
    double scaledFor{0.};
    struct DeviceCopy
    {
        ID2D1Bitmap* bitmap{nullptr};
        unsigned long long deviceId{0};
        unsigned version{0};
        double scale{0.};
    };
    DeviceCopy deviceCopy;
    DeviceCopy scaledDeviceCopy;
    unsigned version{1};
    SharedPointer<Direct2DRenderTarget> renderTarget;
    mutable std::mutex lock;
};

} // namespace VSTGUI
