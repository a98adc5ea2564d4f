/*
 * Creates Direct2D bitmaps, blank bitmaps, fonts and bitmap drawing contexts. A bitmap context
 * draws one frame on the bitmap's own render target, begun when the context is made and ended when
 * it is released.
 */
#include "vstgui/lib/platform/direct2d/Direct2DPlatformFactory.h"

#include "vstgui/lib/platform/direct2d/Direct2DBitmap.h"
#include "vstgui/lib/platform/direct2d/Direct2DFont.h"
#include "vstgui/lib/platform/direct2d/Direct2DGraphicsContext.h"

namespace VSTGUI
{

PlatformBitmapPtr Direct2DPlatformFactory::createBitmap(uint32 width, uint32 height, double scaleFactor,
                                                        std::vector<unsigned char> pngData,
                                                        IPlatformBitmap::PngLoader loadPng) const
{
    // The PNG bytes and loader are moved into the bitmap.
    return owned(new Direct2DBitmap(width, height, scaleFactor, std::move(pngData), std::move(loadPng)));
}

PlatformBitmapPtr Direct2DPlatformFactory::createBlankBitmap(uint32 width, uint32 height,
                                                             double scaleFactor) const
{
    return owned(new Direct2DBitmap(width, height, scaleFactor));
}

SharedPointer<IPlatformGraphicsContext>
Direct2DPlatformFactory::createBitmapContext(const PlatformBitmapPtr& bitmap) const
{
    auto* d2dBitmap = dynamic_cast<Direct2DBitmap*>(bitmap.get());
    auto owner = d2dBitmap ? d2dBitmap->getRenderTarget() : nullptr;
    // Returns null unless the bitmap is a Direct2DBitmap whose render target exists.
    if (!owner || !owner->get())
        return nullptr;
    return makeOwned<Direct2DGraphicsContext>(owner);
}

std::unique_ptr<IPlatformFont> Direct2DPlatformFactory::createFont(const UTF8String& family, CCoord size,
                                                                   int32 style) const
{
    return std::make_unique<Direct2DFont>(family, size, style);
}

} // namespace VSTGUI
