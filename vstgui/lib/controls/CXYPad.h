#pragma once

#include "vstgui/lib/controls/CParamDisplay.h"

namespace VSTGUI
{

// A two-axis pad. Both positions (0...1 each; y runs downward) are packed into the one
// float value: x in the thousandths, y in the ten-millionths; the range is fixed at 0...2.
class CXYPad : public CParamDisplay
{
public:
    explicit CXYPad(const CRect& size = CRect(0, 0, 0, 0));

    static float calculateValue(float x, float y);
    static void calculateXY(float value, float& x, float& y);

    void setHandleBitmap(CBitmap* bitmap);
    CBitmap* getHandleBitmap() const { return handleBitmap; }
    void setStopTrackingOnMouseExit(bool state) { stopTrackingOnMouseExit = state; }
    bool getStopTrackingOnMouseExit() const { return stopTrackingOnMouseExit; }

    // The range stays 0...2 whatever is asked.
    void setMin(float) override {}
    void setMax(float) override {}

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

protected:
    // Pad position (each 0...1) for a pointer position.
    void positionFromPoint(const CPoint& where, float& x, float& y) const;

    SharedPointer<CBitmap> handleBitmap;
    CPoint lastMouseChangePoint;
    float mouseStartValue{0.f};
    bool stopTrackingOnMouseExit{false};
};

} // namespace VSTGUI
