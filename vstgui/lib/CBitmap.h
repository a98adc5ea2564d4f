// A reference-counted picture, with optional higher-resolution variants (for example a "#2x"
// rendering) of which drawing picks the one that suits the device scale.
#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/CRect.h"
#include "vstgui/lib/SharedPointer.h"
#include "vstgui/lib/platform/IPlatformBitmap.h"

#include <cstddef>
#include <vector>

namespace VSTGUI
{

class CBitmap : public CBaseObject
{
public:
    // An empty bitmap of size 0.
    CBitmap() = default;
    // From PNG file bytes (copied); bad data gives an empty bitmap of size 0.
    CBitmap(const void* pngData, size_t size, double scaleFactor = 1.);
    explicit CBitmap(const PlatformBitmapPtr& platformBitmap);

    // Size in view units: the first image's pixel size divided by its scale factor.
    CCoord getWidth() const;
    CCoord getHeight() const;
    CPoint getSize() const { return {getWidth(), getHeight()}; }
    bool isEmpty() const { return getWidth() <= 0. || getHeight() <= 0.; }

    // Adds another rendering of the same picture (for example at scale factor 2). Refused when
    // it is empty or its size in view units differs from the first image's.
    bool addBitmap(const PlatformBitmapPtr& platformBitmap);
    PlatformBitmapPtr getPlatformBitmap() const;
    // The rendering for drawing at `scaleFactor` device pixels per view unit: the smallest
    // scale factor not below it, else the largest.
    PlatformBitmapPtr getBestPlatformBitmapForScaleFactor(double scaleFactor) const;
    size_t getNumPlatformBitmaps() const { return bitmaps.size(); }

    // Draws the picture into `dest` (clipped to it): source pixel (offset.x + i, offset.y + j)
    // lands at (dest.left + i, dest.top + j), alpha multiplied by the context's global alpha.
    virtual void draw(CDrawContext* context, const CRect& dest, const CPoint& offset = CPoint(0., 0.),
                      float alpha = 1.f);

private:
    std::vector<PlatformBitmapPtr> bitmaps;
};

} // namespace VSTGUI
