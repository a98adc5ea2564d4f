/*
 * Draws a button from a gradient-filled rounded outline, a frame stroke, an icon and a title, and
 * turns mouse and Return key input into value changes between the control's minimum and maximum.
 * Each setter stores one look property and invalidates the view. drawButton reads them all and
 * uses the highlighted set when the value equals the maximum. A press records entryValue and
 * begins an edit, moves flip the value while the pointer is inside, and release notifies only if
 * the value differs from entryValue.
 */
#include "vstgui/lib/controls/CTextButton.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CDrawContext.h"

namespace VSTGUI
{

namespace
{
// Edges count as inside, so a point exactly on the right or bottom border still hits the button.
bool insideInclusive(const CRect& r, const CPoint& p)
{
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}
} // namespace

CTextButton::CTextButton(const CRect& size, IControlListener* l, int32_t t, UTF8StringPtr text, Style s)
    : CControl(size, l, t), font(kSystemFont), style(s)
{
    if (text)
        title = text;
    // The default normal fill runs from a light grey at the top to a darker grey at the bottom;
    // the highlighted fill is darker throughout.
    gradient = owned(CGradient::create(0., 1., CColor(220, 220, 220), CColor(180, 180, 180)));
    gradientHighlighted = owned(CGradient::create(0., 1., CColor(180, 180, 180), CColor(100, 100, 100)));
}

void CTextButton::setTitle(UTF8StringPtr text)
{
    title = text ? text : "";
    invalid();
}

void CTextButton::setFont(CFontRef f)
{
    if (f)
        font = f;
    invalid();
}

void CTextButton::setTextColor(const CColor& color)
{
    textColor = color;
    invalid();
}

void CTextButton::setTextColorHighlighted(const CColor& color)
{
    textColorHighlighted = color;
    invalid();
}

void CTextButton::setFrameColor(const CColor& color)
{
    frameColor = color;
    invalid();
}

void CTextButton::setFrameColorHighlighted(const CColor& color)
{
    frameColorHighlighted = color;
    invalid();
}

void CTextButton::setFrameWidth(CCoord width)
{
    frameWidth = width;
    invalid();
}

void CTextButton::setRoundRadius(CCoord radius)
{
    roundRadius = radius;
    invalid();
}

void CTextButton::setTextMargin(CCoord margin)
{
    textMargin = margin;
    invalid();
}

void CTextButton::setStyle(Style s)
{
    style = s;
    invalid();
}

void CTextButton::setIcon(CBitmap* bitmap)
{
    icon = bitmap;
    invalid();
}

void CTextButton::setIconHighlighted(CBitmap* bitmap)
{
    iconHighlighted = bitmap;
    invalid();
}

void CTextButton::setIconPosition(IconPosition position)
{
    iconPosition = position;
    invalid();
}

void CTextButton::setTextAlignment(CHoriTxtAlign align)
{
    textAlignment = align;
    invalid();
}

void CTextButton::setGradient(CGradient* g)
{
    gradient = g;
    invalid();
}

void CTextButton::setGradientHighlighted(CGradient* g)
{
    gradientHighlighted = g;
    invalid();
}

void CTextButton::draw(CDrawContext* context)
{
    drawButton(context, isHighlighted(), true);
    setDirty(false);
}

void CTextButton::drawButton(CDrawContext* context, bool highlighted, bool disabledIconAllowed)
{
    context->saveGlobalState();
    context->setDrawMode(kAntiAliasing);
    // A negative frame width asks for a hairline, so the stroke width comes from the context.
    const CCoord lineWidth = frameWidth < 0 ? context->getHairlineSize() : frameWidth;
    context->setLineWidth(lineWidth);
    context->setLineStyle(CLineStyle(CLineStyle::kLineCapRound, CLineStyle::kLineJoinRound));

    CRect outlineRect = getViewSize();
    // Insetting by half the stroke keeps it inside the view: width 2 on a 100 by 20 view gives a
    // 98 by 18 outline whose stroke still spans 0 to 100.
    outlineRect.inset(lineWidth / 2., lineWidth / 2.);
    auto outline = owned(context->createGraphicsPath());
    outline->addRoundRect(outlineRect, roundRadius);

    CGradient* fill = highlighted ? gradientHighlighted.get() : gradient.get();
    // No fill is drawn unless both gradients are set; the fill runs vertically from the outline's
    // top to its bottom.
    if (gradient && gradientHighlighted && fill)
        context->fillLinearGradient(outline, *fill, CPoint(outlineRect.left, outlineRect.top),
                                    CPoint(outlineRect.left, outlineRect.bottom));
    if (lineWidth > 0)
    {
        context->setFrameColor(highlighted ? frameColorHighlighted : frameColor);
        context->drawGraphicsPath(outline, CGraphicsPath::kStroked);
    }

    // The highlighted icon is used when highlighted and present, else the normal icon, else the
    // highlighted one, which may be null.
    CBitmap* shownIcon = (highlighted && iconHighlighted) ? iconHighlighted.get()
                         : icon                           ? icon.get()
                                                          : iconHighlighted.get();
    if (disabledIconAllowed && !getMouseEnabled() && getDisabledBackground())
        shownIcon = getDisabledBackground();

    context->setFont(font);
    context->setFontColor(highlighted ? textColorHighlighted : textColor);
    IconTextLayout::draw(context, outlineRect, shownIcon, title, iconPosition, textAlignment, textMargin);
    context->restoreGlobalState();
}

CMouseEventResult CTextButton::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    // entryValue is the reference for every later move, release and cancel of this gesture.
    entryValue = getValue();
    beginEdit();
    return onMouseMoved(where, buttons);
}

CMouseEventResult CTextButton::onMouseMoved(CPoint& where, const CButtonState&)
{
    if (!isEditing())
        return kMouseEventNotHandled;
    // With minimum 0 and maximum 1: starting at 0, inside gives 1 and outside 0; starting at 1, or
    // anywhere not at the minimum, inside gives 0 and outside 1.
    const bool wasMinimum = entryValue == getMin();
    if (insideInclusive(getViewSize(), where))
        value = wasMinimum ? getMax() : getMin();
    else
        value = wasMinimum ? getMin() : getMax();
    if (isDirty())
        invalid();
    return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseUp(CPoint&, const CButtonState&)
{
    if (!isEditing())
        return kMouseEventNotHandled;
    if (getValue() != entryValue)
    {
        valueChanged();
        // In kick style the listener sees the maximum, then the minimum. Releasing outside leaves
        // the value at entryValue, so nothing is sent.
        if (style == kKickStyle)
        {
            value = getMin();
            valueChanged();
        }
    }
    if (isDirty())
        invalid();
    endEdit();
    return kMouseEventHandled;
}

CMouseEventResult CTextButton::onMouseCancel()
{
    if (isEditing())
    {
        // Cancel restores the value from before the press without notifying the listener.
        value = entryValue;
        if (isDirty())
            invalid();
        endEdit();
    }
    return kMouseEventHandled;
}

int32_t CTextButton::onKeyDown(VstKeyCode& keyCode)
{
    // Only an unmodified Return is handled; -1 leaves every other key to the caller.
    if (keyCode.virt != VKEY_RETURN || keyCode.modifier != 0)
        return -1;
    beginEdit();
    if (style == kKickStyle)
    {
        value = getMax();
        invalid();
        valueChanged();
        value = getMin();
        invalid();
        valueChanged();
    }
    else
    {
        // Any value other than the maximum, including one between minimum and maximum, toggles to
        // the maximum.
        value = getValue() == getMax() ? getMin() : getMax();
        invalid();
        valueChanged();
    }
    endEdit();
    return 1;
}

} // namespace VSTGUI
