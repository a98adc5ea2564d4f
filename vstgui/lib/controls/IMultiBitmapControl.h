#pragma once

#include "vstgui/lib/vstguifwd.h"

#include <cstdint>

namespace VSTGUI
{

// A control whose backgroundBitmap bitmap is a vertical strip of equally tall images.
class IMultiBitmapControl
{
public:
    virtual ~IMultiBitmapControl() noexcept = default;

    virtual void setHeightOfOneImage(const CCoord& height) { heightOfOneImage = height; }
    virtual CCoord getHeightOfOneImage() const { return heightOfOneImage; }

    virtual void setNumSubPixmaps(int32_t count) { subPixmaps = count; }
    virtual int32_t getNumSubPixmaps() const { return subPixmaps; }

    // Image height from the bitmap height and the image count.
    virtual void autoComputeHeightOfOneImage() = 0;

protected:
    CCoord heightOfOneImage{0};
    int32_t subPixmaps{0};
};

} // namespace VSTGUI
