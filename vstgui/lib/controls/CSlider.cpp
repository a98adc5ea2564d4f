/*
 * Maps a pointer position along one axis to the control's normalized value and back, using the
 * handle travel rangeHandle that updateHandleRange derives from the view size, the handle bitmap
 * and the handle offset. A press acts by the effective mode: it records a grip offset or a Shift
 * anchor, or starts a repeating timer that steps the value toward the pressed point, and later
 * moves keep updating the value until mouse-up or cancel ends the edit. Wheel and arrow keys step
 * by the wheel increment, a tenth with the modifier. draw paints the optional back, value bar and
 * frame, then the handle at getHandleRect.
 */
#include "vstgui/lib/controls/CSlider.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/CVSTGUITimer.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

CSlider::Mode CSlider::globalMode = CSlider::Mode::kFreeClickMode;

namespace
{
// The ramp timer fires every 16 ms, about 62 steps per second.
constexpr uint32_t kRampPeriodMs = 16;
}

CSlider::CSlider(const CRect& size, IControlListener* l, int32_t t, const CPoint& handleOffset, int32_t range,
                 CBitmap* handleBitmap, CBitmap* backgroundBitmap, const CPoint& o, int32_t s)
    : CControl(size, l, t, backgroundBitmap), offset(o), offsetHandle(handleOffset), style(s)
{
    // Sliders take no keyboard focus unless asked to.
    setWantsFocus(false);
    setHandle(handleBitmap);
    // A positive range overrides the travel just computed by setHandle; the next style, handle,
    // offset or size change recomputes it.
    if (range > 0)
        rangeHandle = range;
}

CSlider::CSlider(const CRect& size, IControlListener* l, int32_t t, int32_t minPos, int32_t maxPos,
                 CBitmap* handleBitmap, CBitmap* backgroundBitmap, const CPoint& o, int32_t s)
    : CControl(size, l, t, backgroundBitmap), offset(o), style(s)
{
    setWantsFocus(false);
    setHandle(handleBitmap);
    // minPos becomes the handle offset on the slider's axis only.
    if (isHorizontal())
        offsetHandle.x = minPos;
    else
        offsetHandle.y = minPos;
    // Subtracting in CCoord keeps the difference of two int32 values from overflowing; minPos 10
    // and maxPos 110 give a travel of 100.
    rangeHandle = static_cast<CCoord>(maxPos) - static_cast<CCoord>(minPos);
}

void CSlider::setStyle(int32_t s)
{
    style = s;
    updateHandleRange();
    setDirty();
}

CSlider::Mode CSlider::getEffectiveSliderMode() const
{
    if (mode_ != Mode::kUseGlobal)
        return mode_;
    // A per-slider mode wins; a global mode of kUseGlobal falls back to free click.
    return globalMode == Mode::kUseGlobal ? Mode::kFreeClickMode : globalMode;
}

void CSlider::setHandle(CBitmap* bitmap)
{
    handle = bitmap;
    // A missing or empty bitmap gives a 1 x 1 handle so the travel and the handle rect stay
    // defined.
    handleSize = (bitmap && !bitmap->isEmpty()) ? bitmap->getSize() : CPoint(1, 1);
    updateHandleRange();
    setDirty();
}

void CSlider::setOffset(const CPoint& o)
{
    offset = o;
    setDirty();
}

void CSlider::setOffsetHandle(const CPoint& o)
{
    offsetHandle = o;
    updateHandleRange();
    setDirty();
}

void CSlider::setDrawStyle(int32_t s)
{
    drawStyle = s;
    setDirty();
}

void CSlider::setFrameWidth(CCoord width)
{
    frameWidth = width;
    setDirty();
}

void CSlider::setFrameColor(const CColor& color)
{
    frameColor = color;
    setDirty();
}

void CSlider::setBackColor(const CColor& color)
{
    backColor = color;
    setDirty();
}

void CSlider::setValueColor(const CColor& color)
{
    valueColor = color;
    setDirty();
}

void CSlider::viewSizeChanged(const CRect& oldSize)
{
    CControl::viewSizeChanged(oldSize);
    updateHandleRange();
}

void CSlider::updateHandleRange()
{
    const CCoord length = isHorizontal() ? getViewSize().getWidth() : getViewSize().getHeight();
    // A width of 200, a handle 20 wide and an x offset of 5 give 200 - 20 - 10 = 170; travel never
    // goes below 0.
    rangeHandle = std::max<CCoord>(0, length - handleLength() - 2. * handleStart());
}

CRect CSlider::getHandleRect() const
{
    float n = getValueNormalized();
    if (isReversed())
        n = 1.f - n;
    const CCoord first = viewStart() + handleStart();
    const CCoord along =
        std::clamp(first + std::floor(n * rangeHandle), first, first + std::max<CCoord>(0, rangeHandle));
    const CRect& size = getViewSize();
    if (isHorizontal())
    {
        // The other offset component places the handle across the axis.
        const CCoord top = size.top + offsetHandle.y;
        return CRect(along, top, along + handleSize.x, top + handleSize.y);
    }
    const CCoord left = size.left + offsetHandle.x;
    return CRect(left, along, left + handleSize.x, along + handleSize.y);
}

float CSlider::normalizedFromPosition(CCoord position) const
{
    // Zero travel maps every position to 0 and avoids dividing by zero.
    if (rangeHandle <= 0)
        return 0.f;
    // With left 0, offset 5 and a 20-pixel handle, start is 14, so a pointer at 99 with travel 170
    // gives 85 / 170 = 0.5.
    const CCoord start = viewStart() + handleStart() + handleLength() / 2. - 1.;
    float n = static_cast<float>((position - start) / rangeHandle);
    return isReversed() ? 1.f - n : n;
}

CCoord CSlider::positionFromNormalized(float normalized) const
{
    const CCoord start = viewStart() + handleStart() + handleLength() / 2. - 1.;
    if (isReversed())
        normalized = 1.f - normalized;
    return start + normalized * rangeHandle;
}

void CSlider::applyNormalized(float normalized)
{
    setValueNormalized(normalized);
    // Notifies and repaints only when the control is dirty after the set.
    if (isDirty())
    {
        valueChanged();
        invalid();
    }
}

void CSlider::draw(CDrawContext* context)
{
    if (auto* backgroundBitmap = getDrawBackground())
        backgroundBitmap->draw(context, getViewSize(), offset);

    // The drawing state is only set up when one of these parts is drawn.
    if (drawStyle & (kDrawFrame | kDrawBack | kDrawValue))
    {
        context->saveGlobalState();
        context->setDrawMode(kAliasing);
        context->setLineStyle(kLineSolid);
        const CCoord lineWidth = frameWidth < 0 ? context->getHairlineSize() : frameWidth;
        context->setLineWidth(lineWidth);
        CRect r = getViewSize();
        if (drawStyle & kDrawBack)
        {
            context->setFillColor(backColor);
            context->drawRect(r, kDrawFilled);
        }
        if (drawStyle & kDrawValue)
        {
            CRect bar = r;
            if (drawStyle & kDrawFrame)
                bar.inset(lineWidth, lineWidth);
            const CCoord lo = isHorizontal() ? bar.left : bar.top;
            const CCoord hi = isHorizontal() ? bar.right : bar.bottom;
            // The bar grows from the minimum's side (right or bottom when reversed).
            const bool minAtHigh = isReversed();
            const float n = getValueNormalized();
            // Horizontal, lo 0, hi 100, value 0.3: the bar spans 0...30, from the centre 30...50,
            // inverted 30...100.
            const CCoord position = minAtHigh ? hi - n * (hi - lo) : lo + n * (hi - lo);
            CCoord from = minAtHigh ? hi : lo;
            if (drawStyle & kDrawValueFromCenter)
                from = (lo + hi) / 2.;
            else if (drawStyle & kDrawInverted)
                from = minAtHigh ? lo : hi;
            const CCoord a = std::min(from, position);
            const CCoord b = std::max(from, position);
            if (isHorizontal())
            {
                bar.left = a;
                bar.right = b;
            }
            else
            {
                bar.top = a;
                bar.bottom = b;
            }
            context->setFillColor(valueColor);
            context->drawRect(bar, kDrawFilled);
        }
        if ((drawStyle & kDrawFrame) && lineWidth > 0)
        {
            CRect frameRect = r;
            // Half the line width is inset so the stroke stays inside the view.
            frameRect.inset(lineWidth / 2., lineWidth / 2.);
            context->setFrameColor(frameColor);
            context->drawRect(frameRect, kDrawStroked);
        }
        context->restoreGlobalState();
    }

    if (handle)
        handle->draw(context, getHandleRect());
    setDirty(false);
}

CMouseEventResult CSlider::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    endMouseWheelEditing();

    const Mode mode = getEffectiveSliderMode();
    const bool onHandle = getHandleRect().pointInside(where);
    // In touch mode a press off the handle is left unhandled.
    if (mode == Mode::kTouchMode && !onHandle)
        return kMouseEventNotHandled;
    // The default-value check is skipped only for a relative-touch press off the handle; when it
    // takes the press no drag follows.
    if ((mode != Mode::kRelativeTouchMode || onHandle) && checkDefaultValue(buttons))
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;

    // Kept so onMouseCancel can restore the value.
    startValue = getValue();
    beginEdit();

    const CCoord p = axis(where);
    const float current = getValueNormalized();
    fine = (buttons.getModifierState() & kZoomModifier) != 0;
    fineAnchor = p;
    fineAnchorValue = current;
    gripDelta = 0;
    if (mode == Mode::kTouchMode || mode == Mode::kRelativeTouchMode || (mode == Mode::kRampMode && onHandle))
        gripDelta = p - positionFromNormalized(current);

    if (mode == Mode::kRampMode && !onHandle)
    {
        // From here the timer drives rampStep until the target is reached or the press ends.
        rampTarget = p;
        if (!rampTimer)
            rampTimer = makeOwned<CVSTGUITimer>([this](CVSTGUITimer*) { rampStep(); }, kRampPeriodMs, true);
        return kMouseEventHandled;
    }
    if (fine)
        return kMouseEventHandled;
    // Other presses apply at once; onMouseMoved accepts the call because the edit has just begun.
    return onMouseMoved(where, buttons);
}

CMouseEventResult CSlider::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    // Moves outside an edit or without the left button are ignored.
    if (!isEditing() || !buttons.isLeftButton())
        return kMouseEventNotHandled;
    const CCoord p = axis(where);
    // While ramping, the pointer only moves the target.
    if (rampTimer)
    {
        rampTarget = p;
        return kMouseEventHandled;
    }
    const bool shift = (buttons.getModifierState() & kZoomModifier) != 0;
    if (shift != fine)
    {
        // Re-anchor so the handle does not jump when Shift goes down or up.
        fine = shift;
        fineAnchor = p;
        fineAnchorValue = getValueNormalized();
        gripDelta = p - positionFromNormalized(fineAnchorValue);
    }
    float n;
    if (fine)
        n = fineAnchorValue + (normalizedFromPosition(p) - normalizedFromPosition(fineAnchor)) /
                                  (zoomFactor > 0.f ? zoomFactor : 1.f);
    else
        n = normalizedFromPosition(p - gripDelta);
    applyNormalized(n);
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseUp(CPoint&, const CButtonState&)
{
    // The ramp stops before the edit ends so no timer step lands after endEdit.
    stopRamp();
    endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CSlider::onMouseCancel()
{
    stopRamp();
    if (isEditing())
    {
        // The start value is written back directly and the listener told only when the drag
        // changed it.
        if (getValue() != startValue)
        {
            value = startValue;
            valueChanged();
        }
        invalid();
        endEdit();
    }
    return kMouseEventHandled;
}

void CSlider::rampStep()
{
    // The target is clamped to 0...1 so the ramp always ends.
    const float target = std::clamp(normalizedFromPosition(rampTarget), 0.f, 1.f);
    const float current = getValueNormalized();
    // A wheel increment of 0.1 gives 0.01 per tick, so crossing the whole range takes 100 ticks,
    // about 1.6 seconds.
    const float step = 0.1f * getWheelInc();
    // Within one step the value snaps to the target and the timer stops.
    if (std::fabs(target - current) <= step)
    {
        stopRamp();
        applyNormalized(target);
        return;
    }
    applyNormalized(current + (target > current ? step : -step));
}

void CSlider::stopRamp()
{
    if (!rampTimer)
        return;
    rampTimer->stop();
    rampTimer = nullptr;
}

bool CSlider::onWheel(const CPoint&, const CMouseWheelAxis& wheelAxis, const float& distance,
                      const CButtonState& buttons)
{
    if (!getMouseEnabled())
        return false;
    // Only the wheel axis matching the slider's axis is handled.
    if ((wheelAxis == kMouseWheelAxisX) != isHorizontal())
        return false;
    float d = distance;
    if (isHorizontal())
        d = -d;
    const bool inverse = isHorizontal() ? isReversed() : !isReversed();
    // Net effect: the distance is negated for a horizontal slider with the minimum on the left and
    // a vertical one with the minimum on top, and kept for the reversed styles.
    if (inverse)
        d = -d;
    float step = d * getWheelInc();
    if (buttons.getModifierState() & kZoomModifier)
        step *= 0.1f;
    onMouseWheelEditing();
    applyNormalized(getValueNormalized() + step);
    return true;
}

int32_t CSlider::onKeyDown(VstKeyCode& keyCode)
{
    float notches = 0.f;
    switch (keyCode.virt)
    {
    case VKEY_UP:
    case VKEY_RIGHT:
        // Up and right always raise the value, whatever the style.
        notches = 1.f;
        break;
    case VKEY_DOWN:
    case VKEY_LEFT:
        notches = -1.f;
        break;
    default:
        return -1;
    }
    float step = notches * getWheelInc();
    if (keyCode.modifier & MODIFIER_SHIFT)
        step *= 0.1f;
    // Each key press is its own edit.
    beginEdit();
    applyNormalized(getValueNormalized() + step);
    endEdit();
    return 1;
}

bool CSlider::removed(CView* parent)
{
    // Stops any ramp so its timer cannot call rampStep after the slider leaves its parent.
    stopRamp();
    return CControl::removed(parent);
}

} // namespace VSTGUI
