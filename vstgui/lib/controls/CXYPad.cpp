/*
 * Turns pointer drags and wheel turns into one packed two-axis value, and draws a handle where
 * that value points. A press saves the start value and opens an edit. Each move packs the
 * pointer's pad position with calculateValue, and cancel restores the saved value. draw and
 * positionFromPoint inset the travel by half the round-rect radius on each side, so the handle
 * centre lands under the pointer.
 */
#include "vstgui/lib/controls/CXYPad.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CDrawContext.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

CXYPad::CXYPad(const CRect& size) : CParamDisplay(size)
{
    // The fixed 0...2 range holds every packing: x = 1 and y = 1 give 1.0001.
    vmin = 0.f;
    vmax = 2.f;
    setWantsFocus(false);
}

float CXYPad::calculateValue(float x, float y)
{
    // Example: x 0.25 and y 0.5 round to 0.25 and 0.00005, packing to 0.25005.
    x = std::floor(x * 1000.f + 0.5f) * 0.001f;
    y = std::floor(y * 1000.f + 0.5f) * 0.0000001f;
    return x + y;
}

void CXYPad::calculateXY(float value, float& x, float& y)
{
    x = std::floor(value * 1000.f + 0.5f) * 0.001f;
    // Unpacking 0.25005: x rounds to 0.25, and the remainder 0.00005 times 10^7 gives 500, so y is
    // 0.5.
    y = std::floor((value - x) * 10000000.f + 0.5f) * 0.001f;
}

void CXYPad::setHandleBitmap(CBitmap* bitmap)
{
    handleBitmap = bitmap;
    setDirty();
}

void CXYPad::positionFromPoint(const CPoint& where, float& x, float& y) const
{
    const CRect& size = getViewSize();
    const CCoord r = getRoundRectRadius();
    const CCoord w = size.getWidth() - r;
    const CCoord h = size.getHeight() - r;
    // With width 100 and radius 20, a pointer 10 units in gives 0 and one 90 units in gives 1; the
    // clamps pin pointers beyond the edges.
    x = w > 0 ? static_cast<float>((where.x - size.left - r / 2.) / w) : 0.f;
    y = h > 0 ? static_cast<float>((where.y - size.top - r / 2.) / h) : 0.f;
    x = std::clamp(x, 0.f, 1.f);
    y = std::clamp(y, 0.f, 1.f);
}

void CXYPad::draw(CDrawContext* context)
{
    drawBack(context);
    float x;
    float y;
    calculateXY(getValue(), x, y);
    const CRect& size = getViewSize();
    const CCoord r = getRoundRectRadius();
    const CPoint centre(size.left + r / 2. + x * (size.getWidth() - r),
                        size.top + r / 2. + y * (size.getHeight() - r));
    if (handleBitmap)
    {
        const CPoint half = handleBitmap->getSize() / 2.;
        CRect dest(centre - half, handleBitmap->getSize());
        dest.moveTo(std::floor(dest.left + 0.5), std::floor(dest.top + 0.5));
        handleBitmap->draw(context, dest);
    }
    else
    {
        // Saving state keeps the antialias mode and fill colour from reaching later drawing;
        // without a bitmap the handle is a circle of diameter r.
        context->saveGlobalState();
        context->setDrawMode(kAntiAliasing);
        context->setFillColor(getFontColor());
        context->drawEllipse(
            CRect(centre.x - r / 2., centre.y - r / 2., centre.x + r / 2., centre.y + r / 2.), kDrawFilled);
        context->restoreGlobalState();
    }
    setDirty(false);
}

CMouseEventResult CXYPad::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (buttons.getButtonState() != kLButton)
        return kMouseEventNotHandled;
    endMouseWheelEditing();
    const CCoord r = getRoundRectRadius();
    lastMouseChangePoint =
        CPoint(where.x - getViewSize().left - r / 2., where.y - getViewSize().top - r / 2.);
    mouseStartValue = getValue();
    // beginEdit must come first, because onMouseMoved ignores moves unless an edit is open.
    beginEdit();
    return onMouseMoved(where, buttons);
}

CMouseEventResult CXYPad::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    if (buttons.getButtonState() != kLButton || !isEditing())
        return kMouseEventNotHandled;
    // With stopTrackingOnMouseExit set, leaving the pad ends the edit and asks for no more moves.
    if (stopTrackingOnMouseExit && !getViewSize().pointInside(where))
    {
        endEdit();
        return kMouseMoveEventHandledButDontNeedMoreEvents;
    }
    float x;
    float y;
    positionFromPoint(where, x, y);
    setValue(calculateValue(x, y));
    // Listeners and redraws follow only when setValue left the control dirty.
    if (isDirty())
    {
        valueChanged();
        invalid();
    }
    return kMouseEventHandled;
}

CMouseEventResult CXYPad::onMouseUp(CPoint&, const CButtonState&)
{
    endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CXYPad::onMouseCancel()
{
    if (isEditing())
    {
        // Listeners are told only if the drag had moved the value.
        if (getValue() != mouseStartValue)
        {
            setValue(mouseStartValue);
            valueChanged();
        }
        invalid();
        endEdit();
    }
    return kMouseEventHandled;
}

bool CXYPad::onWheel(const CPoint&, const CMouseWheelAxis& axis, const float& distance,
                     const CButtonState& buttons)
{
    if (!getMouseEnabled())
        return false;
    float step = distance * getWheelInc();
    // The zoom modifier gives a tenth of the step for fine moves; the wheel moves only its own
    // axis, clamped to 0...1.
    if (buttons.getModifierState() & kZoomModifier)
        step *= 0.1f;
    if (buttons & kMouseWheelInverted)
        step = -step;
    float x;
    float y;
    calculateXY(getValue(), x, y);
    if (axis == kMouseWheelAxisX)
        x = std::clamp(x + step, 0.f, 1.f);
    else
        y = std::clamp(y + step, 0.f, 1.f);
    onMouseWheelEditing();
    setValue(calculateValue(x, y));
    if (isDirty())
    {
        valueChanged();
        invalid();
    }
    return true;
}

} // namespace VSTGUI
