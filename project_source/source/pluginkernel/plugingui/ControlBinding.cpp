/*
 * The editor's record for one tag keeps a copy of its parameter and a list of referenced controls.
 * A value from the plug-in enters through updateControlsNormalized (mapped by toActual) or
 * updateControls, is stored by storeValue, and is then pushed to every bound control except the
 * one it came from, each in the form its kind needs: text for a label, rebuilt entries for a menu,
 * a packed pair for an XY pad, a normalized value otherwise. addControl and removeControl keep one
 * reference per listed control, and the destructor drops the rest.
 */
#include "pluginkernel/plugingui/ControlBinding.h"

#include "customviews/CXYPadEx.h"
#include "pluginkernel/plugingui/XYPadValue.h"
#include "vstgui/lib/controls/COptionMenu.h"
#include "vstgui/lib/controls/CTextLabel.h"
#include "vstgui/lib/controls/CVuMeter.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

// The conditional yields one PluginParameter either way, so the base gets either the copy
// constructor's subset of the source or the plain defaults; hasParameter records which.
ControlBinding::ControlBinding(const PluginParameter* parameter, int32_t tag)
    : PluginParameter(parameter ? PluginParameter(*parameter) : PluginParameter()),
      hasParameter(parameter != nullptr)
{
    // Without a parameter the default id would be -1; the tag is kept so the XY pad's tag
    // comparisons in refreshXYPad still match this binding.
    if (!parameter)
        id = tag;
}

ControlBinding::~ControlBinding()
{
    // Each listed control took exactly one reference in addControl, so exactly one forget balances
    // it.
    for (CControl* control : controls)
        control->forget();
}

void ControlBinding::addControl(CControl* control)
{
    if (!control)
        return;
    // The guard keeps a control that is added twice at one list entry and one reference, so the
    // single forget in removeControl matches it.
    if (!hasControl(control))
    {
        control->remember();
        controls.push_back(control);
    }
    // The default is set on every call, a repeated add included.
    if (hasParameter)
        control->setDefaultValue(static_cast<float>(defaultNormalized()));
}

void ControlBinding::removeControl(CControl* control)
{
    const auto it = std::find(controls.begin(), controls.end(), control);
    if (it == controls.end())
        return;
    controls.erase(it);
    control->forget();
}

bool ControlBinding::hasControl(const CControl* control) const
{
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

double ControlBinding::defaultNormalized() const
{
    return normalizedFromPlain(initialValue, true);
}

float ControlBinding::toActual(double normalized) const
{
    const auto single = static_cast<float>(normalized);
    // Comparing as float lets a normalized value that rounds to the default's float give
    // initialValue itself, with no taper round-trip error.
    if (hasParameter && single == static_cast<float>(defaultNormalized()))
        return static_cast<float>(initialValue);
    if (variableType == typeList && !listEntries.empty())
    {
        const double count = static_cast<double>(listEntries.size());
        // Example: 4 entries, minimum 0, normalized 0.5 gives floor(2.0) = 2; normalized 1.0 gives
        // floor(4.0) = 4, held to entry 3.
        return static_cast<float>(minimum + std::clamp(std::floor(normalized * count), 0.0, count - 1.0));
    }
    // The taper receives the float-narrowed normalized value, the same float the default
    // comparison above used.
    return static_cast<float>(plainFromNormalized(single, true));
}

void ControlBinding::storeValue(float actualValue)
{
    // Only float and double parameters go through setTarget; on an editor copy no change counter
    // is attached, so it only stores the target.
    const bool smoothable = variableType == typeFloat || variableType == typeDouble;
    if (smoothable && smoothingEnabled)
        setTarget(actualValue);
    else
        value = actualValue;
}

void ControlBinding::updateControls(float actualValue, CControl* source)
{
    // This return comes before storeValue, so during a drag even the stored value keeps its old
    // state.
    if (!source && std::any_of(controls.begin(), controls.end(), [](CControl* c) { return c->isEditing(); }))
        return; // the user's drag wins; the next change brings the controls up to date

    storeValue(actualValue);

    for (CControl* control : controls)
    {
        // The source already shows the value; meters are left untouched here.
        if (control == source || dynamic_cast<CVuMeter*>(control))
            continue;
        if (auto* label = dynamic_cast<CTextLabel*>(control))
        {
            label->setText(valueText());
            label->invalid();
        }
        else if (auto* menu = dynamic_cast<COptionMenu*>(control))
        {
            // The menu is rebuilt from listEntries on every change and then set to the stored
            // value as its index.
            menu->removeAllEntry();
            for (const std::string& entry : listEntries)
                menu->addEntry(entry.c_str());
            menu->setValue(value);
            menu->invalid();
        }
        else if (dynamic_cast<CXYPadEx*>(control))
        {
            refreshXYPad(control);
        }
        else
        {
            // A control being dragged keeps its position but is still redrawn.
            if (!control->isEditing())
                control->setValueNormalized(static_cast<float>(normalizedValue(true)));
            control->invalid();
        }
    }
}

void ControlBinding::refreshXYPad(CControl* control)
{
    // The caller has already tested the control as a CXYPadEx.
    auto* pad = static_cast<CXYPadEx*>(control);
    float x = 0.0f;
    float padY = 0.0f;
    XYPadValue::unpack(pad->getValue(), x, padY);
    // The pad stores its y axis inverted; for example, a packed 0.25 becomes y = 0.75 here.
    float y = 1.0f - padY;
    // Only the axis whose tag equals this binding's id takes the parameter's value; the other axis
    // keeps the pad's current position.
    if (id == pad->tagX)
        x = static_cast<float>(normalizedValue(true));
    if (id == pad->tagY)
        y = static_cast<float>(normalizedValue(true));
    // The pad value is written only when both axes have tags and the user is not dragging; y is
    // inverted back when packing.
    if (pad->tagX >= 0 && pad->tagY >= 0 && !pad->isEditing())
        pad->setValue(XYPadValue::pack(x, 1.0f - y));
    pad->invalid();
}

void ControlBinding::updateControlsNormalized(double normalized, CControl* source)
{
    updateControls(toActual(normalized), source);
}

} // namespace VSTGUI
