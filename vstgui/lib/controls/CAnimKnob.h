#pragma once

#include "vstgui/lib/CPoint.h"
#include "vstgui/lib/controls/CControl.h"
#include "vstgui/lib/controls/IMultiBitmapControl.h"

namespace VSTGUI
{

// A knob drawn from a film strip: one image per position stacked vertically in the
// background bitmap. Dragged circularly (the pointer's angle around the centre sets the
// value) or linearly (right and up increase), with Alt switching between the two and
// Shift slowing a linear drag down; Control-click restores the default.
class CAnimKnob : public CControl, public IMultiBitmapControl
{
public:
    CAnimKnob(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* backgroundBitmap,
              const CPoint& offset = CPoint(0, 0));
    CAnimKnob(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
              CCoord heightOfOneImage, CBitmap* backgroundBitmap, const CPoint& offset = CPoint(0, 0));

    // Angles in degrees at this interface, radians inside (0 = right, clockwise).
    virtual void setStartAngle(float degrees);
    float getStartAngle() const;
    virtual void setRangeAngle(float degrees);
    float getRangeAngle() const;
    virtual void setInsetValue(CCoord inset) { insetValue = inset; }
    CCoord getInsetValue() const { return insetValue; }
    virtual void setZoomFactor(float factor) { zoomFactor = factor; }
    float getZoomFactor() const { return zoomFactor; }
    void setInverseBitmap(bool inverse) { inverseBitmap = inverse; }
    bool getInverseBitmap() const { return inverseBitmap; }
    void setBackgroundOffset(const CPoint& o) { offset = o; }
    const CPoint& getBackgroundOffset() const { return offset; }

    // Value for a point relative to the view's top-left corner, and back.
    virtual float valueFromPoint(CPoint& point) const;
    virtual void valueToPoint(CPoint& point) const;

    // The film-strip position drawn for the current value (0 when there is nothing to draw).
    CCoord frameOffsetForValue() const;

    void setHeightOfOneImage(const CCoord& height) override;
    void autoComputeHeightOfOneImage() override;
    void setBackground(CBitmap* backgroundBitmap) override;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;

    static constexpr CCoord kDragRange = 200.;

protected:
    // The source offset of the image `image` images down the strip, a fraction counting as the
    // image it lies in: image × image height rounded down to a whole pixel, then to a multiple of
    // the image height.
    CCoord imageOffset(double image) const;
    // One step of a drag to `where`: linear (rescaled without a jump when the buttons or
    // modifiers changed) or circular (pinned at the end it came from when crossing the gap),
    // then the change notified and the view invalidated. The drag state below must be set up.
    void dragTo(const CPoint& where, const CButtonState& buttons);

    CPoint offset;
    float startAngle{0.f};
    float rangeAngle{0.f};
    CCoord insetValue{0};
    float zoomFactor{1.5f};
    bool inverseBitmap{false};

    // Drag state.
    CPoint firstPoint;
    CPoint lastPoint;
    float startValue{0.f};
    float entryValue{0.f};
    float pressValue{0.f};
    float dragRange{0.f};
    float dragCoefficient{0.f};
    bool linearMode{false};
    CButtonState dragButtons;
};

} // namespace VSTGUI
