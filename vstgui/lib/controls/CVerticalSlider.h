#pragma once

#include "vstgui/lib/controls/CSlider.h"

namespace VSTGUI
{

// A slider fixed to the vertical axis (the axis bit is always added to the style).
class CVerticalSlider : public CSlider
{
public:
    CVerticalSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minPos,
                    int32_t maxPos, CBitmap* handleBitmap, CBitmap* backgroundBitmap,
                    const CPoint& offset = CPoint(0, 0), int32_t style = kBottom);
    CVerticalSlider(const CRect& size, IControlListener* listener, int32_t tag, const CPoint& handleOffset,
                    int32_t handleRange, CBitmap* handleBitmap, CBitmap* backgroundBitmap,
                    const CPoint& offset = CPoint(0, 0), int32_t style = kBottom);
};

} // namespace VSTGUI
