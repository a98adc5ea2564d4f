#include "customviews/CXYPadEx.h"

namespace VSTGUI
{

CXYPadEx::CXYPadEx(const CRect& size) : CXYPad(size) {}

CMouseEventResult CXYPadEx::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (buttons.getButtonState() != kLButton)
        return kMouseEventNotHandled;
    endMouseWheelEditing();
    const CCoord radius = getRoundRectRadius();
    lastMouseChangePoint =
        CPoint(where.x - getViewSize().left - radius / 2., where.y - getViewSize().top - radius / 2.);
    mouseStartValue = getValue();
    // Before the edit begins, so the press itself leaves the handle where it is.
    onMouseMoved(where, buttons);
    if (!isEditing())
        beginEdit();
    return kMouseEventHandled;
}

CMouseEventResult CXYPadEx::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    CXYPad::onMouseUp(where, buttons);
    return kMouseEventHandled;
}

} // namespace VSTGUI
