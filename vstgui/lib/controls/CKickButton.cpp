/*
 * Implements a momentary button. A press opens an edit gesture, the value then follows whether the
 * pointer is inside, and release reports the pressed value followed by the minimum. Return behaves
 * the same way from the keyboard. The image count and the image height are each derived from the
 * other and the bitmap height.
 */
#include "vstgui/lib/controls/CKickButton.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/VstKeyCode.h"

namespace VSTGUI
{

namespace
{
// Edges count as inside: the button stays down with the pointer on its border.
bool insideInclusive(const CRect& r, const CPoint& p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}
} // namespace

// An image height of 0 makes setBackground use the view's height.
CKickButton::CKickButton(const CRect& size, IControlListener* l, int32_t t, CBitmap* backgroundBitmap,
                         const CPoint& o)
    : CKickButton(size, l, t, 0, backgroundBitmap, o)
{
}

// The bitmap is not passed on to CControl, so the setBackground call below runs this class's
// override.
CKickButton::CKickButton(const CRect& size, IControlListener* l, int32_t t, CCoord imageHeight,
                         CBitmap* backgroundBitmap, const CPoint& o)
    : CControl(size, l, t, nullptr), offset(o)
{
    heightOfOneImage = imageHeight;
    if (backgroundBitmap)
        setBackground(backgroundBitmap);
}

void CKickButton::setBackground(CBitmap* backgroundBitmap)
{
    CControl::setBackground(backgroundBitmap);
    if (heightOfOneImage <= 0)
        heightOfOneImage = getViewSize().getHeight();
    // For example, a 40-pixel bitmap with 20-pixel images gives 2 images; the division is
    // truncated.
    if (backgroundBitmap && heightOfOneImage > 0)
        subPixmaps = static_cast<int32_t>(backgroundBitmap->getHeight() / heightOfOneImage);
}

void CKickButton::setHeightOfOneImage(const CCoord& height)
{
    IMultiBitmapControl::setHeightOfOneImage(height);
    if (auto* backgroundBitmap = getBackground(); backgroundBitmap && height > 0)
        subPixmaps = static_cast<int32_t>(backgroundBitmap->getHeight() / height);
}

void CKickButton::autoComputeHeightOfOneImage()
{
    if (auto* backgroundBitmap = getBackground(); backgroundBitmap && subPixmaps > 0)
        heightOfOneImage = backgroundBitmap->getHeight() / subPixmaps;
}

void CKickButton::draw(CDrawContext* context)
{
    bounceValue();
    if (auto* backgroundBitmap = getBackground())
    {
        // The pressed image lies one image height below the offset.
        CPoint source(offset.x, offset.y + (getValue() == getMax() ? heightOfOneImage : 0.));
        backgroundBitmap->draw(context, getViewSize(), source);
    }
    setDirty(false);
}

CMouseEventResult CKickButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    // Reuses onMouseMoved to set the pressed state from the press point.
    beginEdit();
    return onMouseMoved(where, buttons);
}

CMouseEventResult CKickButton::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (isEditing())
    {
        // Leaving the view drops the value to the minimum without ending the gesture, so
        // re-entering presses the button again.
        value = insideInclusive(getViewSize(), where) ? getMax() : getMin();
        if (isDirty())
            invalid();
    }
    return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseUp(CPoint&, const CButtonState&)
{
    if (isEditing())
    {
        // The pressed value is reported only when it is above zero; the minimum is then always
        // reported.
        if (getValue() > 0.f)
            valueChanged();
        value = getMin();
        valueChanged();
        if (isDirty())
            invalid();
        endEdit();
    }
    return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseCancel()
{
    if (isEditing())
    {
        // A cancel returns to the minimum without notifying listeners of the value.
        value = getMin();
        if (isDirty())
            invalid();
        endEdit();
    }
    return kMouseEventHandled;
}

int32_t CKickButton::onKeyDown(VstKeyCode& keyCode)
{
    if (keyCode.virt != VKEY_RETURN || keyCode.modifier != 0)
        return -1;
    // While the button is already pressed, further key-downs change nothing; keys other than a
    // plain Return return -1.
    if (!isEditing())
    {
        beginEdit();
        value = getMax();
        invalid();
        valueChanged();
    }
    return 1;
}

int32_t CKickButton::onKeyUp(VstKeyCode& keyCode)
{
    if (keyCode.virt != VKEY_RETURN || keyCode.modifier != 0)
        return -1;
    if (isEditing())
    {
        value = getMin();
        invalid();
        valueChanged();
        endEdit();
    }
    return 1;
}

} // namespace VSTGUI
