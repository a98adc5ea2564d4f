#pragma once

#include "vstgui/lib/CPoint.h"
#include "vstgui/lib/controls/CControl.h"
#include "vstgui/lib/controls/IMultiBitmapControl.h"

namespace VSTGUI
{

// A momentary button: maximum while pressed with the pointer inside, back to the minimum
// on release. Drawn from the background bitmap, the lower image while pressed.
class CKickButton : public CControl, public IMultiBitmapControl
{
public:
    CKickButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
                CBitmap* backgroundBitmap = nullptr, const CPoint& offset = CPoint(0, 0));
    CKickButton(const CRect& size, IControlListener* listener, int32_t tag, CCoord heightOfOneImage,
                CBitmap* backgroundBitmap, const CPoint& offset = CPoint(0, 0));

    void setBackgroundOffset(const CPoint& o) { offset = o; }
    const CPoint& getBackgroundOffset() const { return offset; }

    void autoComputeHeightOfOneImage() override;
    void setHeightOfOneImage(const CCoord& height) override;
    void setBackground(CBitmap* backgroundBitmap) override;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    int32_t onKeyUp(VstKeyCode& keyCode) override;

protected:
    CPoint offset;
};

} // namespace VSTGUI
