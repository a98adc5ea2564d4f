// The drawing half of a platform on cairo and Pango: images, fonts and drawing into images.
// A platform that draws with cairo derives from this and adds its timers and file selector.
#pragma once

#include "vstgui/lib/platform/IPlatformFactory.h"

namespace VSTGUI
{

class CairoPlatformFactory : public IPlatformFactory
{
public:
    PlatformBitmapPtr createBitmap(uint32 width, uint32 height, double scaleFactor,
                                   std::vector<unsigned char> pngData,
                                   IPlatformBitmap::PngLoader loadPng) const override;
    PlatformBitmapPtr createBlankBitmap(uint32 width, uint32 height, double scaleFactor) const override;
    SharedPointer<IPlatformGraphicsContext>
    createBitmapContext(const PlatformBitmapPtr& bitmap) const override;
    std::unique_ptr<IPlatformFont> createFont(const UTF8String& family, CCoord size,
                                              int32 style) const override;
    // Largest first, the full-size pixels that are only needed to make a resampled copy all
    // decoded into the same memory.
    void preparePictures(const std::vector<std::pair<PlatformBitmapPtr, double>>& pictures) const override;
};

} // namespace VSTGUI
