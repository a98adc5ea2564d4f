#pragma once

#include "vstgui/lib/controls/CControl.h"

namespace VSTGUI
{

// A two-state button drawn from a bitmap whose upper half is "off" and lower half "on".
// A click released inside the button toggles between minimum and maximum.
class COnOffButton : public CControl
{
public:
    COnOffButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
                 CBitmap* backgroundBitmap = nullptr);

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
};

} // namespace VSTGUI
