/*
 * Implements the value model shared by controls. Values are clamped into the range whichever of
 * min and max is larger, and changes reach the main listener and then each extra listener. Edit
 * gestures are counted, so only the outermost begin/end pair reaches the listeners and the frame.
 * A timer closes the wheel's gesture after a pause, and dirtiness compares the value with
 * oldValue.
 */
#include "vstgui/lib/controls/CControl.h"

#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/CVSTGUITimer.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

int32_t CControl::kZoomModifier = kShift;
int32_t CControl::kDefaultValueModifier = kControl;

namespace
{
constexpr uint32_t kWheelEditEndDelayMs = 500;
}

CControl::CControl(const CRect& size, IControlListener* l, int32_t t, CBitmap* backgroundBitmap)
    : CView(size), tag(t), listener(l)
{
    // Called only when a bitmap is given; during construction no subclass override of
    // setBackground runs, so subclasses with one call it themselves.
    if (backgroundBitmap)
        setBackground(backgroundBitmap);
    setTransparency(false);
    setWantsFocus(true);
}

CControl::~CControl() noexcept
{
    // Stops the timer, whose callback captures this, before the control goes away.
    if (wheelEditTimer)
        wheelEditTimer->stop();
}

void CControl::setValue(float val)
{
    if (std::isnan(val))
        return; // not a value: keep the current one
    // Ordering min and max lets an inverted range clamp too: with min 1 and max 0, a value of 2
    // becomes 1.
    value = std::clamp(val, std::min(getMin(), getMax()), std::max(getMin(), getMax()));
}

void CControl::setValueNormalized(float val)
{
    val = std::clamp(val, 0.f, 1.f);
    setValue(getMin() + val * getRange());
}

float CControl::getValueNormalized() const
{
    float range = getRange();
    // A zero range would divide by zero; for example min 10, max 20 and value 12.5 give 0.25.
    if (range == 0.f)
        return 0.f;
    return (getValue() - getMin()) / range;
}

void CControl::setMin(float val)
{
    vmin = val;
    bounceValue();
}

void CControl::setMax(float val)
{
    vmax = val;
    bounceValue();
}

void CControl::bounceValue()
{
    float lo = std::min(getMin(), getMax());
    float hi = std::max(getMin(), getMax());
    if (value > hi)
        value = hi;
    else if (value < lo)
        value = lo;
}

void CControl::setTag(int32_t val)
{
    if (listener)
        listener->controlTagWillChange(this);
    tag = val;
    if (listener)
        listener->controlTagDidChange(this);
}

void CControl::registerControlListener(IControlListener* l)
{
    if (l && std::find(subListeners.begin(), subListeners.end(), l) == subListeners.end())
        subListeners.push_back(l);
}

void CControl::unregisterControlListener(IControlListener* l)
{
    subListeners.erase(std::remove(subListeners.begin(), subListeners.end(), l), subListeners.end());
}

void CControl::valueChanged()
{
    if (listener)
        listener->valueChanged(this);
    // A copy: an extra listener may unregister itself while being told.
    auto extra = subListeners;
    for (auto* l : extra)
        l->valueChanged(this);
}

void CControl::beginEdit()
{
    // Only the step from 0 to 1 reports, and listeners hear of it before the frame does.
    if (editing++ != 0)
        return;
    if (listener)
        listener->controlBeginEdit(this);
    auto extra = subListeners;
    for (auto* l : extra)
        l->controlBeginEdit(this);
    if (auto* owner = getFrame())
        owner->beginEdit(tag);
}

void CControl::endEdit()
{
    // An end without a matching begin is ignored, so the counter never goes negative.
    if (editing == 0)
        return;
    if (--editing != 0)
        return;
    // The frame is told first, the reverse of beginEdit's order.
    if (auto* owner = getFrame())
        owner->endEdit(tag);
    if (listener)
        listener->controlEndEdit(this);
    auto extra = subListeners;
    for (auto* l : extra)
        l->controlEndEdit(this);
}

bool CControl::checkDefaultValue(CButtonState button)
{
    // Both must match exactly, so with the default modifier Control, a Control+Shift click is
    // rejected.
    if (button.getButtonState() != kLButton || button.getModifierState() != kDefaultValueModifier)
        return false;
    if (getDefaultValue() != getValue())
    {
        beginEdit();
        setValue(getDefaultValue());
        valueChanged();
        endEdit();
        setDirty();
    }
    return true;
}

bool CControl::isDirty() const
{
    return getValue() != oldValue || CView::isDirty();
}

void CControl::setDirty(bool val)
{
    CView::setDirty(val);
    if (val)
    {
        // Forces oldValue away from value so isDirty reports true: a value of 0.5 sets oldValue to
        // -1, and a value of -1 sets it to 0.
        if (value == oldValue)
            oldValue = value == -1.f ? 0.f : -1.f;
    }
    else
        oldValue = value;
}

void CControl::invalid()
{
    // Aligns oldValue with the value before redrawing, so the value no longer counts as dirty.
    setDirty(false);
    CView::invalid();
}

void CControl::onMouseWheelEditing()
{
    // The first event of a burst opens the gesture; later ones only restart the 500 ms countdown.
    if (!wheelEditTimer)
    {
        beginEdit();
        wheelEditTimer = makeOwned<CVSTGUITimer>([this](CVSTGUITimer*) { endMouseWheelEditing(); },
                                                 kWheelEditEndDelayMs, true);
    }
    else
    {
        // Restart the delay.
        wheelEditTimer->stop();
        wheelEditTimer->start();
    }
}

void CControl::endMouseWheelEditing()
{
    if (!wheelEditTimer)
        return;
    wheelEditTimer->stop();
    wheelEditTimer = nullptr;
    endEdit();
}

bool CControl::onModifierClick(const CButtonState& buttons)
{
    return listener && listener->controlModifierClicked(this, buttons) != 0;
}

bool CControl::removed(CView* parent)
{
    // Closes an open wheel gesture so it does not stay open after the control leaves its parent.
    endMouseWheelEditing();
    return CView::removed(parent);
}

} // namespace VSTGUI
