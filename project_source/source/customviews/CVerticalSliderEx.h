#pragma once

#include "vstgui/lib/controls/CVerticalSlider.h"

namespace VSTGUI
{

// A vertical slider whose release always closes the edit gesture and which takes the
// default-value click (Control with the left button alone).
class CVerticalSliderEx : public CVerticalSlider
{
public:
    CVerticalSliderEx(const CRect& size, IControlListener* listener, int32_t tag, int32_t handleMinPos,
                      int32_t handleMaxPos, CBitmap* handle, CBitmap* background,
                      const CPoint& offset = CPoint(0, 0), int32_t style = kBottom);

    // A new slider of this class with the same look, range and value (not added anywhere).
    CView* newCopy() const;

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    bool checkDefaultValue(CButtonState buttons) override;
};

} // namespace VSTGUI
