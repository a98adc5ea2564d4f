#pragma once

#include "vstgui/lib/controls/CSlider.h"

namespace VSTGUI
{

// A slider fixed to the horizontal axis (the axis bit is always added to the style).
class CHorizontalSlider : public CSlider
{
public:
    CHorizontalSlider(const CRect& size, IControlListener* listener, int32_t tag, int32_t minPos,
                      int32_t maxPos, CBitmap* handleBitmap, CBitmap* backgroundBitmap,
                      const CPoint& offset = CPoint(0, 0), int32_t style = kRight);
    CHorizontalSlider(const CRect& size, IControlListener* listener, int32_t tag, const CPoint& handleOffset,
                      int32_t handleRange, CBitmap* handleBitmap, CBitmap* backgroundBitmap,
                      const CPoint& offset = CPoint(0, 0), int32_t style = kRight);
};

} // namespace VSTGUI
