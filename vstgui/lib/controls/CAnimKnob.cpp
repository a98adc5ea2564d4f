/*
 * Implements a knob that draws one frame of a vertical strip bitmap, picked by the normalized
 * value. It can be turned by dragging, by the mouse wheel or by the arrow keys. Angles are stored
 * in radians and exchanged in degrees. Mouse-down records the drag state and chooses linear or
 * circular mode. dragTo then updates the value from each pointer position, and every mouse edit is
 * wrapped in beginEdit/endEdit. Cancelling restores the value the knob had when it was pressed.
 */
#include "vstgui/lib/controls/CAnimKnob.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/CFrame.h"

#include <cmath>
#include <numbers>

namespace VSTGUI
{

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float degreesToRadians(float degrees)
{
    return degrees * kPi / 180.f;
}
} // namespace

CAnimKnob::CAnimKnob(const CRect& size, IControlListener* l, int32_t t, CBitmap* backgroundBitmap,
                     const CPoint& o)
    : CAnimKnob(size, l, t, 0, 0, backgroundBitmap, o)
{
}

CAnimKnob::CAnimKnob(const CRect& size, IControlListener* l, int32_t t, int32_t subPixmapCount,
                     CCoord imageHeight, CBitmap* backgroundBitmap, const CPoint& o)
    : CControl(size, l, t, nullptr), offset(o)
{
    // By default the sweep starts at 135 degrees and covers 270 degrees.
    setStartAngle(135.f);
    setRangeAngle(270.f);
    setWantsFocus(false);
    heightOfOneImage = imageHeight;
    subPixmaps = subPixmapCount;
    if (backgroundBitmap)
        setBackground(backgroundBitmap);
}

void CAnimKnob::setStartAngle(float degrees)
{
    startAngle = degreesToRadians(degrees);
}
float CAnimKnob::getStartAngle() const
{
    return startAngle * 180.f / kPi;
}
void CAnimKnob::setRangeAngle(float degrees)
{
    rangeAngle = degreesToRadians(degrees);
}
float CAnimKnob::getRangeAngle() const
{
    return rangeAngle * 180.f / kPi;
}

void CAnimKnob::setBackground(CBitmap* backgroundBitmap)
{
    CControl::setBackground(backgroundBitmap);
    // Without an explicit frame height, each frame is taken to be as tall as the view. The frame
    // count is then the bitmap height divided by that height, for example 1000 / 50 = 20.
    if (heightOfOneImage <= 0)
        heightOfOneImage = getViewSize().getHeight();
    if (backgroundBitmap && heightOfOneImage > 0)
        subPixmaps = static_cast<int32_t>(backgroundBitmap->getHeight() / heightOfOneImage);
}

void CAnimKnob::setHeightOfOneImage(const CCoord& height)
{
    IMultiBitmapControl::setHeightOfOneImage(height);
    if (auto* backgroundBitmap = getBackground(); backgroundBitmap && height > 0)
        subPixmaps = static_cast<int32_t>(backgroundBitmap->getHeight() / height);
}

void CAnimKnob::autoComputeHeightOfOneImage()
{
    // The reverse of setBackground: the frame height is derived from a known frame count, for
    // example 1000 / 20 = 50.
    if (auto* backgroundBitmap = getBackground(); backgroundBitmap && subPixmaps > 0)
        heightOfOneImage = backgroundBitmap->getHeight() / subPixmaps;
}

// Converts a view-local point to a value using its angle on an ellipse around the view's centre.
// The angle is measured from the middle of the sweep, and anything beyond half the sweep is
// clamped to min or max.
float CAnimKnob::valueFromPoint(CPoint& point) const
{
    const CRect& size = getViewSize();
    const CCoord cx = size.getWidth() / 2.;
    const CCoord cy = size.getHeight() / 2.;
    CCoord rx = cx - insetValue;
    CCoord ry = cy - insetValue;
    // The radii are clamped to at least 1 so the division below never uses zero or a negative
    // radius.
    if (rx <= 0)
        rx = 1;
    if (ry <= 0)
        ry = 1;

    // The angle of the point measured from the middle of the sweep, in the sweep's
    // direction, compared against half the sweep.
    const float sweep = std::fabs(rangeAngle);
    const float half = sweep / 2.f;
    const float middle = startAngle + rangeAngle / 2.f;
    float alpha = static_cast<float>(std::atan2((point.y - cy) / ry, (point.x - cx) / rx)) - middle;
    // Wraps the angle into one turn centred on the middle of the sweep. With start 135° and range
    // 270°, the middle is 270°. A point straight above the centre gives atan2 = -90°, and -90 -
    // 270 = -360° wraps to 0, so the result is min + 0.5 * range.
    alpha = std::fmod(alpha + kPi, 2.f * kPi);
    if (alpha < 0.f)
        alpha += 2.f * kPi;
    alpha -= kPi;
    // A negative range sweeps in the opposite direction, so the sign of the angle is flipped to
    // match.
    if (rangeAngle < 0.f)
        alpha = -alpha;

    if (alpha > half)
        return getMax();
    if (alpha < -half)
        return getMin();
    if (sweep == 0.f)
        return getMin();
    return getMin() + (0.5f + alpha / sweep) * getRange();
}

void CAnimKnob::valueToPoint(CPoint& point) const
{
    const CRect& size = getViewSize();
    const CCoord cx = size.getWidth() / 2.;
    const CCoord cy = size.getHeight() / 2.;
    const CCoord rx = cx - insetValue;
    const CCoord ry = cy - insetValue;
    const double angle = startAngle + getValueNormalized() * rangeAngle;
    // Adding 0.5 before truncating rounds coordinates on the positive side to the nearest integer.
    point.x = static_cast<CCoord>(static_cast<int64_t>(cx + std::cos(angle) * rx + 0.5));
    point.y = static_cast<CCoord>(static_cast<int64_t>(cy + std::sin(angle) * ry + 0.5));
}

CCoord CAnimKnob::frameOffsetForValue() const
{
    const float normalized = getValueNormalized();
    // The comparison written as !(normalized >= 0) also rejects NaN. Fewer than two frames, or no
    // frame height, always shows the top frame.
    if (!(normalized >= 0.f) || heightOfOneImage <= 0 || subPixmaps <= 1)
        return 0;
    const float position = inverseBitmap ? 1.f - normalized : normalized;
    // With 20 frames and a value of 0.5, the position is 9.5 frames. With frames 50 high,
    // imageOffset(9.5) snaps 475 down to 450, which is the top of frame 9.
    return imageOffset(static_cast<double>(position) * (subPixmaps - 1));
}

CCoord CAnimKnob::imageOffset(double image) const
{
    // The offset is floored and then rounded down to a multiple of the whole-number frame height,
    // so drawing always starts at the top of a frame.
    const double y = std::floor(heightOfOneImage * image);
    const auto step = static_cast<int64_t>(heightOfOneImage);
    if (step <= 0)
        return y;
    const auto whole = static_cast<int64_t>(y);
    return static_cast<CCoord>(whole - whole % step);
}

void CAnimKnob::draw(CDrawContext* context)
{
    if (auto* backgroundBitmap = getBackground())
        backgroundBitmap->draw(context, getViewSize(), CPoint(0, frameOffsetForValue()));
    setDirty(false);
}

CMouseEventResult CAnimKnob::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Only the plain left button starts a drag.
    if (buttons.getButtonState() != kLButton)
        return kMouseEventNotHandled;

    endMouseWheelEditing();
    beginEdit();
    // When checkDefaultValue handles the click, the edit is closed at once and no drag follows.
    if (checkDefaultValue(buttons))
    {
        endEdit();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }

    firstPoint = where;
    startValue = getOldValue();
    entryValue = getValue();
    pressValue = getValue();
    dragRange = static_cast<float>(kDragRange);
    dragCoefficient = getRange() / dragRange;
    dragButtons = buttons;

    const int32_t mode = getFrame() ? getFrame()->getKnobMode() : kCircularMode;
    const bool alt = (buttons.getModifierState() & kAlt) != 0;
    // Alt inverts the frame's knob mode: linear becomes circular and circular becomes linear.
    linearMode = (mode == kLinearMode) != alt;

    if (linearMode)
    {
        if (buttons.getModifierState() & kZoomModifier)
            dragRange *= zoomFactor > 0.f ? zoomFactor : 1.f;
        dragCoefficient = getRange() / dragRange;
    }
    else
    {
        CPoint relative(where.x - getViewSize().left, where.y - getViewSize().top);
        // In circular mode, startValue becomes the value under the pointer, which dragTo uses to
        // detect jumps across the gap in the sweep.
        startValue = valueFromPoint(relative);
    }
    lastPoint = where;
    // Because lastPoint has just been set to `where`, this call returns kMouseEventHandled without
    // changing the value.
    return onMouseMoved(where, buttons);
}

CMouseEventResult CAnimKnob::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (buttons.getButtonState() != kLButton || !isEditing())
        return kMouseEventNotHandled;
    if (where == lastPoint)
        return kMouseEventHandled;
    lastPoint = where;

    dragTo(where, buttons);
    return kMouseEventHandled;
}

void CAnimKnob::dragTo(const CPoint& where, const CButtonState& buttons)
{
    if (linearMode)
    {
        // Moving right or up increases the distance, so 10 right and 5 up give 15. With a range of
        // 1 and a dragRange of 200, the coefficient is 0.005 and the value rises by 0.075.
        const float distance = static_cast<float>((where.x - firstPoint.x) + (firstPoint.y - where.y));
        if (buttons != dragButtons)
        {
            // A modifier changed mid-drag: rescale without making the value jump.
            dragRange = static_cast<float>(kDragRange);
            if (buttons.getModifierState() & kZoomModifier)
                dragRange *= zoomFactor > 0.f ? zoomFactor : 1.f;
            const float previous = dragCoefficient;
            dragCoefficient = getRange() / dragRange;
            // entryValue is adjusted so that entryValue + distance * coefficient gives the same
            // value under the new coefficient as it did under the old one.
            entryValue += distance * (previous - dragCoefficient);
            dragButtons = buttons;
        }
        value = entryValue + distance * dragCoefficient;
        bounceValue();
    }
    else
    {
        CPoint relative(where.x - getViewSize().left, where.y - getViewSize().top);
        const float v = valueFromPoint(relative);
        const float half = getRange() / 2.f;
        // Crossing the gap of the sweep pins the knob at the end it came from.
        if (startValue - v > half)
            value = getMax();
        else if (v - startValue > half)
            value = getMin();
        else
        {
            value = v;
            startValue = v;
        }
    }

    // valueChanged runs only for a real change, and invalid() only when the control was marked
    // dirty.
    if (getValue() != getOldValue())
        valueChanged();
    if (isDirty())
        invalid();
}

CMouseEventResult CAnimKnob::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing())
        endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CAnimKnob::onMouseCancel()
{
    if (isEditing())
    {
        // Back to where the drag began.
        if (getValue() != pressValue)
        {
            // The value goes back to the one recorded at mouse-down before the edit is closed, so
            // listeners see the restored value within the edit.
            value = pressValue;
            valueChanged();
            invalid();
        }
        endEdit();
    }
    return kMouseEventHandled;
}

bool CAnimKnob::onWheel(const CPoint&, const CMouseWheelAxis&, const float& distance,
                        const CButtonState& buttons)
{
    if (!getMouseEnabled())
        return false;
    onMouseWheelEditing();
    float step = distance * getWheelInc();
    if (buttons.getModifierState() & kZoomModifier)
        step *= 0.1f;
    setValueNormalized(getValueNormalized() + step);
    if (isDirty())
    {
        invalid();
        valueChanged();
    }
    return true;
}

int32_t CAnimKnob::onKeyDown(VstKeyCode& keyCode)
{
    float notches = 0.f;
    switch (keyCode.virt)
    {
    case VKEY_UP:
    case VKEY_RIGHT:
        notches = 1.f;
        break;
    case VKEY_DOWN:
    case VKEY_LEFT:
        notches = -1.f;
        break;
    default:
        // Any key other than the arrows answers -1 and is left unhandled.
        return -1;
    }
    float step = notches * getWheelInc();
    if (keyCode.modifier & MODIFIER_SHIFT)
        step *= 0.1f;
    // Each key press is its own complete edit, opened and closed within this call.
    beginEdit();
    setValueNormalized(getValueNormalized() + step);
    if (isDirty())
    {
        invalid();
        valueChanged();
    }
    endEdit();
    return 1;
}

} // namespace VSTGUI
