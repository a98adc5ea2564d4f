/*
 * Implements the kick button's press and release, with notifyMode choosing which of the two reach
 * the listener.
 */
#include "customviews/CKickButtonEx.h"

namespace VSTGUI
{

CKickButtonEx::CKickButtonEx(const CRect& size, IControlListener* l, int32_t t, CBitmap* backgroundBitmap,
                             const CPoint& o)
    : CKickButton(size, l, t, backgroundBitmap, o)
{
}

CMouseEventResult CKickButtonEx::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    // Only the left button presses it; other buttons are left unhandled.
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    setValue(1.0f);
    beginEdit();
    if (notifyMode == kNotifyPressAndRelease || notifyMode == kNotifyPress)
    {
        if (getValue() != 0.0f)
            valueChanged();
        if (isDirty())
            invalid();
    }
    // The pressed look follows the pointer in and out of the button.
    return CKickButton::onMouseMoved(where, buttons);
}

CMouseEventResult CKickButtonEx::onMouseUp(CPoint&, const CButtonState&)
{
    // The release resets the value to the minimum wherever the pointer is; the listener hears it
    // only in modes 0 and 1.
    value = getMin();
    if (notifyMode == kNotifyPressAndRelease || notifyMode == kNotifyRelease)
        valueChanged();
    if (isDirty())
        invalid();
    endEdit();
    return kMouseEventHandled;
}

} // namespace VSTGUI
