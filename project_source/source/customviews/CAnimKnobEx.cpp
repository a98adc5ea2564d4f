#include "customviews/CAnimKnobEx.h"

#include "customviews/ControlHelpers.h"
#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/CFrame.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

namespace
{
constexpr float kDragPixels = 200.0f;
}

CAnimKnobEx::CAnimKnobEx(const CRect& size, IControlListener* l, int32_t t, int32_t imageCount,
                         CCoord imageHeight, CBitmap* strip, const CPoint& stripOffset, bool isSwitch)
    : CAnimKnob(size, l, t, imageCount, imageHeight, strip, stripOffset),
      switchMode(isSwitch)
{
}

bool CAnimKnobEx::checkDefaultValue(CButtonState buttons)
{
    return applyDefaultValueClick(*this, buttons);
}

CMouseEventResult CAnimKnobEx::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (buttons.getButtonState() != kLButton)
        return kMouseEventNotHandled;

    endMouseWheelEditing();
    beginEdit();
    if (checkDefaultValue(buttons))
    {
        endEdit();
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }

    firstPoint = where;
    lastPoint = CPoint(-1, -1);
    startValue = getOldValue();
    entryValue = getValue();
    linearMode = false;
    dragRange = kDragPixels;
    dragCoefficient = getRange() / dragRange;
    dragButtons = buttons();

    const int32_t knobMode = getFrame() ? getFrame()->getKnobMode() : kCircularMode;
    const bool alt = (buttons.getModifierState() & kAlt) != 0;
    const bool circular = (knobMode != kLinearMode && !alt) || (knobMode == kLinearMode && alt);
    if (circular)
    {
        CPoint relative(where.x - getViewSize().left, where.y - getViewSize().top);
        startValue = valueFromPoint(relative);
        lastPoint = where;
    }
    else
    {
        if (buttons.getModifierState() & kZoomModifier)
            dragRange *= getZoomFactor() > 0.0f ? getZoomFactor() : 1.0f;
        lastPoint = where;
        linearMode = true;
        dragCoefficient = getRange() / dragRange;
    }
    return kMouseEventHandled;
}

CMouseEventResult CAnimKnobEx::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (!isEditing())
        return kMouseEventNotHandled;
    if (where == lastPoint)
        return kMouseEventHandled;
    lastPoint = where;

    if (linearMode)
    {
        const auto distance = static_cast<float>((where.x - firstPoint.x) + (firstPoint.y - where.y));
        if (buttons() != dragButtons)
        {
            // Shift pressed or released mid-drag: a new scale, from where the value is now.
            dragRange = kDragPixels;
            if (buttons.getModifierState() & kZoomModifier)
                dragRange *= getZoomFactor() > 0.0f ? getZoomFactor() : 1.0f;
            const float previous = dragCoefficient;
            dragCoefficient = getRange() / dragRange;
            entryValue += distance * (previous - dragCoefficient);
            dragButtons = buttons();
        }
        value = entryValue + distance * dragCoefficient;
        bounceValue();
    }
    else
    {
        CPoint relative(where.x - getViewSize().left, where.y - getViewSize().top);
        const float v = valueFromPoint(relative);
        const float half = getRange() / 2.0f;
        // Crossing the gap at the bottom of the sweep stops at the end the pointer came from.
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

    if (getValue() != getOldValue())
        valueChanged();
    if (isDirty())
        invalid();
    return kMouseEventHandled;
}

CMouseEventResult CAnimKnobEx::onMouseUp(CPoint&, const CButtonState&)
{
    endEdit();
    return kMouseEventHandled;
}

CCoord CAnimKnobEx::filmStripOffset() const
{
    const float normalized = getValueNormalized();
    const CCoord imageHeight = getHeightOfOneImage();
    // Whole pixels only: a strip of images less than a pixel tall has nothing to pick from.
    if (!(normalized >= 0.0f) || !(imageHeight >= 1.0) || !std::isfinite(imageHeight))
        return 0;
    const auto step = static_cast<int64_t>(imageHeight);

    // Never past the last image that the bitmap really holds.
    int64_t images = getNumSubPixmaps();
    if (const CBitmap* strip = getBackground())
        images = std::min<int64_t>(images, static_cast<int64_t>(strip->getHeight() / imageHeight));
    if (images <= 1)
        return 0;

    float position = std::min(normalized, 1.0f);
    if (getInverseBitmap())
        position = 1.0f - position;
    const float image = static_cast<float>(images - 1) * position;
    const auto y = static_cast<int64_t>(std::floor(imageHeight * image));
    return static_cast<CCoord>(y - y % step);
}

void CAnimKnobEx::draw(CDrawContext* context)
{
    if (CBitmap* strip = getBackground())
    {
        if (switchMode && switchSteps > 0.0f && std::isfinite(switchSteps))
        {
            // Snap to one of switchSteps + 1 positions, always rounding down.
            const float steps = std::trunc(getValueNormalized() * switchSteps);
            setValueNormalized(steps / switchSteps);
        }
        strip->draw(context, getViewSize(), CPoint(0, filmStripOffset()), 1.0f);
    }
    setDirty(false);
}

} // namespace VSTGUI
