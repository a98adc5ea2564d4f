/*
 * A text button that stays pressed from the press to the release, wherever the pointer moves, and
 * calls valueChanged on the press, the release or both as notifyMode selects; it draws highlighted
 * whenever its value is above 0.5.
 */
#include "customviews/TextButtonEx.h"

namespace VSTGUI
{

TextButtonEx::TextButtonEx(const CRect& size, IControlListener* l, int32_t t, UTF8StringPtr text, Style s)
    : CTextButton(size, l, t, text, s)
{
}

void TextButtonEx::draw(CDrawContext* context)
{
    // Highlighted from the half value up; the icon stays even while the mouse is disabled.
    drawButton(context, getValue() > 0.5f, false);
    setDirty(false);
}

CMouseEventResult TextButtonEx::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    setValue(1.0f);
    // Marks a press in progress, so that the release knows it has to reset the value and notify.
    entryValue = 1.0f;
    beginEdit();
    if (notifyMode == kNotifyPressAndRelease || notifyMode == kNotifyPress)
        valueChanged();
    return onMouseMoved(where, buttons);
}

CMouseEventResult TextButtonEx::onMouseMoved(CPoint&, const CButtonState&)
{
    if (!isEditing())
        return kMouseEventNotHandled;
    // Pressed until released, wherever the pointer goes meanwhile.
    value = getMin() == entryValue ? getMin() : getMax();
    invalid();
    return kMouseEventHandled;
}

CMouseEventResult TextButtonEx::onMouseUp(CPoint&, const CButtonState&)
{
    if (!isEditing())
        return kMouseEventNotHandled;
    // The release always leaves the value at zero or the minimum; it notifies only when a press
    // came first.
    value = 0.0f;
    if (entryValue != 0.0f)
    {
        entryValue = 0.0f;
        value = getMin();
        if (notifyMode == kNotifyPressAndRelease || notifyMode == kNotifyRelease)
        {
            valueChanged();
            setDirty();
        }
    }
    // Redraws only when the release notified; endEdit closes the edit gesture that onMouseDown
    // opened.
    if (isDirty())
        invalid();
    endEdit();
    return kMouseEventHandled;
}

} // namespace VSTGUI
