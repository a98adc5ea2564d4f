#include "customviews/CAnimKnobEx.h"

#include "customviews/ControlHelpers.h"
#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/CFrame.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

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
    pressValue = getValue();
    linearMode = false;
    dragRange = static_cast<float>(kDragRange);
    dragCoefficient = getRange() / dragRange;
    dragButtons = buttons;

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

    dragTo(where, buttons);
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

    // Never past the last image that the bitmap really holds.
    int64_t images = getNumSubPixmaps();
    if (const CBitmap* strip = getBackground())
        images = std::min<int64_t>(images, static_cast<int64_t>(strip->getHeight() / imageHeight));
    if (images <= 1)
        return 0;

    float position = std::min(normalized, 1.0f);
    if (getInverseBitmap())
        position = 1.0f - position;
    return imageOffset(static_cast<float>(images - 1) * position);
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
