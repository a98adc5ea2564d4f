/*
 * Shows a knob's parameter name and value text on a plate placed beside that knob. Pointer and
 * edit events from the editor update two borrowed pointers, hovered and dragged. Each change goes
 * through follow, which takes wanted(), moves the plate and shows or hides it, and then refresh
 * fetches the text from the connector. refresh compares the normalized value and the text with
 * what was last shown, so a redraw happens only on a real change. viewRemoved clears a knob that
 * is leaving the editor from all three pointers.
 */
#include "pluginkernel/plugingui/ValueReadout.h"

#include "pluginkernel/IGUIPluginConnector.h"
#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/CFontDesc.h"
#include "vstgui/lib/CGraphicsPath.h"
#include "vstgui/lib/controls/CAnimKnob.h"

#include <algorithm>

namespace VSTGUI
{

namespace
{

// The pedal's own colours: a dark enamel plate with a thin brass rim and cream lettering.
constexpr CColor plateColour{28, 24, 22, 255};
constexpr CColor rimColour{196, 160, 92, 255};
constexpr CColor nameColour{214, 196, 160, 255};
constexpr CColor valueColour{250, 240, 214, 255};
constexpr CCoord gap = 2.0; // between the knob and the plate

} // namespace

// The plate starts at the origin, hidden; follow gives it its place once a knob is chosen.
ValueReadout::ValueReadout(IGUIPluginConnector* guiConnector, const CRect& editorArea)
    : CView(CRect(0.0, 0.0, plateWidth, plateHeight)), connector(guiConnector), area(editorArea)
{
    setMouseEnabled(false);
    setTransparency(true);
    setVisible(false);
}

bool ValueReadout::isKnob(const CView* view)
{
    const auto* knob = dynamic_cast<const CAnimKnob*>(view);
    // A knob whose tag is -1 has no parameter to name, so it gets no plate.
    return knob && knob->getTag() != -1;
}

void ValueReadout::pointerEntered(CView* view)
{
    if (!isKnob(view))
        return;
    hovered = static_cast<CControl*>(view);
    follow(wanted());
}

void ValueReadout::pointerLeft(CView* view)
{
    // Leaving some other view, such as a background, keeps the hovered knob.
    if (view != hovered)
        return;
    hovered = nullptr;
    follow(wanted());
}

void ValueReadout::editBegan(CControl* control)
{
    if (!isKnob(control))
        return;
    dragged = control;
    follow(wanted());
}

void ValueReadout::editEnded(CControl* control)
{
    if (control != dragged)
        return;
    dragged = nullptr;
    follow(wanted());
}

void ValueReadout::viewRemoved(CView* view)
{
    if (view == hovered)
        hovered = nullptr;
    if (view == dragged)
        dragged = nullptr;
    // The hovered and dragged pointers are cleared first, so wanted() then returns the other knob
    // or null.
    if (view == shown)
        follow(wanted());
}

CControl* ValueReadout::wanted() const
{
    return dragged ? dragged : hovered;
}

CRect ValueReadout::placeFor(const CControl& control) const
{
    const CRect knob = control.getVisibleViewSize();
    CCoord left = knob.getCenter().x - plateWidth / 2.0;
    // The plate stays inside the area. With an area from 0 to 400, a centre at 30 gives -38, which
    // clamps to 0, and a centre at 390 gives 322, which clamps to 264. The max keeps the upper
    // bound no lower than the lower one when the area is narrower than the plate.
    left = std::clamp(left, area.left, std::max(area.left, area.right - plateWidth));
    // Under the knob, or over it when there is no room below.
    CCoord top = knob.bottom + gap;
    // With an area bottom of 200 and a knob bottom of 180, the plate's top would be 182, and 182 +
    // 34 = 216 is past 200, so the plate moves above the knob.
    if (top + plateHeight > area.bottom)
        top = std::max(area.top, knob.top - gap - plateHeight);
    return CRect(left, top, left + plateWidth, top + plateHeight);
}

void ValueReadout::follow(CControl* control)
{
    if (control == shown)
    {
        refresh();
        return;
    }
    if (shown)
    {
        // The old rectangle is invalidated before the plate moves, so the place it leaves gets
        // repainted.
        invalid();
        setVisible(false);
    }
    shown = control;
    // This mark means the next refresh cannot treat the new knob's value as already shown.
    shownValue = -1.0f;
    if (!shown)
        return;
    setViewSize(placeFor(*shown), false);
    setMouseableArea(getViewSize());
    refresh();
    setVisible(true);
    invalid();
}

void ValueReadout::refresh()
{
    if (!shown)
        return;
    const float normalized = shown->getValueNormalized();
    if (normalized == shownValue)
        return;
    shownValue = normalized;
    std::string newName;
    std::string newValue;
    // shownValue is already updated at this point, so a failed lookup is not retried for the same
    // value, and the old text stays.
    if (!connector || !connector->getParameterText(shown->getTag(), normalized, newName, newValue))
        return;
    // A value that moved but prints the same text causes no redraw.
    if (newName == name && newValue == value)
        return;
    name = std::move(newName);
    value = std::move(newValue);
    invalid();
}

void ValueReadout::draw(CDrawContext* context)
{
    const CRect plate = getViewSize();
    CGraphicsPath* path = context->createGraphicsPath();
    CRect inset = plate;
    // A half-unit inset keeps the 1-unit rim stroke, which is centred on the path, inside the
    // view's bounds.
    inset.inset(0.5, 0.5);
    path->addRoundRect(inset, 6.0);
    context->setFillColor(plateColour);
    context->drawGraphicsPath(path, CGraphicsPath::kFilled);
    context->setFrameColor(rimColour);
    context->setLineWidth(1.0);
    context->drawGraphicsPath(path, CGraphicsPath::kStroked);
    path->forget();

    // Of the 34-unit plate, the name takes 13 units at the top and the value takes the 17 units
    // below it.
    CRect nameRow(plate.left + 4.0, plate.top + 2.0, plate.right - 4.0, plate.top + 15.0);
    CRect valueRow(plate.left + 4.0, plate.top + 15.0, plate.right - 4.0, plate.bottom - 2.0);
    context->setFont(kNormalFontSmall);
    context->setFontColor(nameColour);
    context->drawString(name, nameRow, kCenterText);
    context->setFont(kNormalFont, 0.0, kBoldFace);
    context->setFontColor(valueColour);
    context->drawString(value, valueRow, kCenterText);
    setDirty(false);
}

} // namespace VSTGUI
