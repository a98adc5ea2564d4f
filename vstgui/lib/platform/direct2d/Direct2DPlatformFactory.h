// The drawing half of a platform on Direct2D, DirectWrite and WIC: pictures, fonts and drawing
// into pictures. The Windows platform derives from this and adds its timers and file selector.
#pragma once

#include "vstgui/lib/platform/IPlatformFactory.h"

namespace VSTGUI
{

class Direct2DPlatformFactory : public IPlatformFactory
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
};

} // namespace VSTGUI
