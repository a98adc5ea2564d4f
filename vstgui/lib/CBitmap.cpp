/*
 * Keeps renderings of one picture at different scale factors. The first rendering fixes the size
 * in view units, and addBitmap only accepts others of the same size with a scale factor not yet
 * present. Drawing code picks a rendering through getBestPlatformBitmapForScaleFactor, and draw
 * hands the whole bitmap to the context.
 */
#include "vstgui/lib/CBitmap.h"

#include "vstgui/lib/CDrawContext.h"

#include <cmath>

namespace VSTGUI
{

CBitmap::CBitmap(const void* pngData, size_t size, double scaleFactor)
{
    auto bitmap = IPlatformBitmap::createFromPNG(pngData, size, scaleFactor);
    // An empty decode is not stored, so the bitmap stays empty with size 0.
    if (!bitmap->isEmpty())
        bitmaps.push_back(bitmap);
}

CBitmap::CBitmap(const PlatformBitmapPtr& platformBitmap)
{
    if (platformBitmap && !platformBitmap->isEmpty())
        bitmaps.push_back(platformBitmap);
}

CCoord CBitmap::getWidth() const
{
    // Example: 200 pixels wide at scale factor 2 gives width 100.
    return bitmaps.empty() ? 0. : bitmaps.front()->getPixelSize().x / bitmaps.front()->getScaleFactor();
}

CCoord CBitmap::getHeight() const
{
    return bitmaps.empty() ? 0. : bitmaps.front()->getPixelSize().y / bitmaps.front()->getScaleFactor();
}

bool CBitmap::addBitmap(const PlatformBitmapPtr& platformBitmap)
{
    if (!platformBitmap || platformBitmap->isEmpty())
        return false;
    if (bitmaps.empty())
    {
        bitmaps.push_back(platformBitmap);
        return true;
    }
    const CPoint size = platformBitmap->getPixelSize() / platformBitmap->getScaleFactor();
    // A tolerance of 0.5 view units allows rounding. For example, 201 pixels at scale 2 is 100.5,
    // which matches 100.
    if (std::abs(size.x - getWidth()) > 0.5 || std::abs(size.y - getHeight()) > 0.5)
        return false;
    // A second rendering with the same scale factor is refused.
    for (const auto& existing : bitmaps)
        if (existing->getScaleFactor() == platformBitmap->getScaleFactor())
            return false;
    bitmaps.push_back(platformBitmap);
    return true;
}

PlatformBitmapPtr CBitmap::getPlatformBitmap() const
{
    return bitmaps.empty() ? PlatformBitmapPtr() : bitmaps.front();
}

PlatformBitmapPtr CBitmap::getBestPlatformBitmapForScaleFactor(double scaleFactor) const
{
    PlatformBitmapPtr best; // smallest scale not below the requested one
    PlatformBitmapPtr largest;
    for (const auto& bitmap : bitmaps)
    {
        const double s = bitmap->getScaleFactor();
        if (!largest || s > largest->getScaleFactor())
            largest = bitmap;
        // A little tolerance so that 1.0000001 still picks the 1x picture.
        if (s + 1e-6 >= scaleFactor && (!best || s < best->getScaleFactor()))
            best = bitmap;
    }
    // Example: with renderings at 1 and 2, a request of 1.5 picks 2, a request of 3 falls back to
    // 2 (the largest) and a request of 0.5 picks 1.
    return best ? best : largest;
}

void CBitmap::draw(CDrawContext* context, const CRect& dest, const CPoint& offset, float alpha)
{
    // A null context draws nothing.
    if (context)
        context->drawBitmap(this, dest, offset, alpha);
}

} // namespace VSTGUI
