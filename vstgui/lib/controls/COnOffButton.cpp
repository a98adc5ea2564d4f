/*
 * Implements a toggle. A mouse press opens an edit gesture and the release closes it, flipping
 * between minimum and maximum only when released inside. Return flips the value within a single
 * gesture.
 */
#include "vstgui/lib/controls/COnOffButton.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/VstKeyCode.h"

namespace VSTGUI
{

COnOffButton::COnOffButton(const CRect& size, IControlListener* l, int32_t t, CBitmap* backgroundBitmap)
    : CControl(size, l, t, backgroundBitmap)
{
    setWantsFocus(true);
}

void COnOffButton::draw(CDrawContext* context)
{
    if (auto* backgroundBitmap = getBackground())
    {
        // The lower half is shown only when the value equals the maximum exactly.
        const CCoord y = getValue() == getMax() ? backgroundBitmap->getHeight() / 2. : 0.;
        backgroundBitmap->draw(context, getViewSize(), CPoint(0, y));
    }
    setDirty(false);
}

CMouseEventResult COnOffButton::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    beginEdit();
    return kMouseEventHandled;
}

CMouseEventResult COnOffButton::onMouseMoved(CPoint&, const CButtonState&)
{
    // Moves do nothing; the outcome is decided at release.
    return kMouseEventHandled;
}

CMouseEventResult COnOffButton::onMouseUp(CPoint& where, const CButtonState&)
{
    if (isEditing() && getViewSize().pointInside(where))
    {
        // Any value other than the maximum, including values in between, flips to the maximum.
        value = getValue() == getMax() ? getMin() : getMax();
        invalid();
        valueChanged();
    }
    // Called even when not editing, since endEdit ignores an unmatched end.
    endEdit();
    return kMouseEventHandled;
}

CMouseEventResult COnOffButton::onMouseCancel()
{
    endEdit();
    return kMouseEventHandled;
}

int32_t COnOffButton::onKeyDown(VstKeyCode& keyCode)
{
    if (keyCode.virt != VKEY_RETURN || keyCode.modifier != 0)
        return -1;
    beginEdit();
    value = getValue() == getMax() ? getMin() : getMax();
    invalid();
    valueChanged();
    endEdit();
    return 1;
}

} // namespace VSTGUI
