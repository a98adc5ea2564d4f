/*
 * Builds the cairo-backed bitmaps, fonts and bitmap contexts, and passes picture preparation to
 * CairoBitmap::prepareAll. A bitmap context draws straight into the bitmap's decoded surface.
 */
#include "vstgui/lib/platform/cairo/CairoPlatformFactory.h"

#include "vstgui/lib/platform/cairo/CairoBitmap.h"
#include "vstgui/lib/platform/cairo/CairoFont.h"
#include "vstgui/lib/platform/cairo/CairoGraphicsContext.h"

#include <cairo.h>

namespace VSTGUI
{

PlatformBitmapPtr CairoPlatformFactory::createBitmap(uint32 width, uint32 height, double scaleFactor,
                                                     std::vector<unsigned char> pngData,
                                                     IPlatformBitmap::PngLoader loadPng) const
{
    return owned(new CairoBitmap(width, height, scaleFactor, std::move(pngData), std::move(loadPng)));
}

PlatformBitmapPtr CairoPlatformFactory::createBlankBitmap(uint32 width, uint32 height,
                                                          double scaleFactor) const
{
    return owned(new CairoBitmap(width, height, scaleFactor));
}

SharedPointer<IPlatformGraphicsContext>
CairoPlatformFactory::createBitmapContext(const PlatformBitmapPtr& bitmap) const
{
    auto* cairoBitmap = dynamic_cast<CairoBitmap*>(bitmap.get());
    // Yields null for a bitmap of another platform and for an empty or undecodable image;
    // getSurface decodes on demand.
    cairo_surface_t* surface = cairoBitmap ? cairoBitmap->getSurface() : nullptr;
    if (!surface)
        return nullptr;
    cairo_t* cr = cairo_create(surface);
    // The context takes its own reference to cr, so the creation reference is dropped; cr in turn
    // keeps the surface alive.
    auto context = makeOwned<CairoGraphicsContext>(cr);
    cairo_destroy(cr);
    return context;
}

void CairoPlatformFactory::preparePictures(
    const std::vector<std::pair<PlatformBitmapPtr, double>>& pictures) const
{
    CairoBitmap::prepareAll(pictures);
}

std::unique_ptr<IPlatformFont> CairoPlatformFactory::createFont(const UTF8String& family, CCoord size,
                                                                int32 style) const
{
    return std::make_unique<CairoFont>(family, size, style);
}

} // namespace VSTGUI
