#pragma once

#include "vstgui/lib/controls/CSlider.h"

namespace VSTGUI
{

// The default-value click of the knob and the sliders: exactly the left button with exactly
// the default-value modifier (Control; Shift, Alt and the command key up). Sets the default
// inside one edit gesture when it differs from the value; true whenever the click is accepted.
inline bool applyDefaultValueClick(CControl& control, CButtonState buttons)
{
    if (buttons.getButtonState() != kLButton || buttons.getModifierState() != CControl::kDefaultValueModifier)
        return false;
    if (control.getDefaultValue() != control.getValue())
    {
        control.beginEdit();
        control.setValue(control.getDefaultValue());
        control.valueChanged();
        control.endEdit();
    }
    return true;
}

// Everything a slider copy takes over besides what its constructor is given: range, value,
// behaviour, look and the view's own settings.
inline void copySliderSettings(const CSlider& from, CSlider& to)
{
    // Setting the handle margin recomputes the travel from the view size, so only when the
    // constructor could not give it (the margin across the axis).
    if (from.getOffsetHandle() != to.getOffsetHandle())
        to.setOffsetHandle(from.getOffsetHandle());
    to.setMin(from.getMin());
    to.setMax(from.getMax());
    to.setValue(from.getValue());
    to.setDefaultValue(from.getDefaultValue());
    to.setWheelInc(from.getWheelInc());
    to.setSliderMode(from.getSliderMode());
    to.setZoomFactor(from.getZoomFactor());
    to.setDrawStyle(from.getDrawStyle());
    to.setFrameWidth(from.getFrameWidth());
    to.setFrameColor(from.getFrameColor());
    to.setBackColor(from.getBackColor());
    to.setValueColor(from.getValueColor());
    to.setDisabledBackground(from.getDisabledBackground());
    to.setMouseEnabled(from.getMouseEnabled());
    to.setTransparency(from.getTransparency());
    to.setAlphaValue(from.getAlphaValue());
    to.setAutosizeFlags(from.getAutosizeFlags());
}

} // namespace VSTGUI
