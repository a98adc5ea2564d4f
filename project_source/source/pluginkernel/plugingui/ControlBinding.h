#pragma once

#include "pluginkernel/PluginParameter.h"

#include <vector>

namespace VSTGUI
{

class CControl;

// The editor's record for one control tag: a copy of the parameter with that id (or a default
// parameter when the editor has none) and every control bound to the id. It is the only way values
// reach the controls: changes from the plug-in and edits in one control that its siblings must
// follow both pass through updateControls. User-interface thread only.
class ControlBinding : public PluginParameter
{
public:
    // A copy of `parameter`, or, when it is null, a default parameter (range 0..1, linear) that
    // carries the tag as its id.
    ControlBinding(const PluginParameter* parameter, int32_t tag);
    // Drops the reference of every bound control.
    ~ControlBinding() override;

    ControlBinding(const ControlBinding&) = delete;
    ControlBinding& operator=(const ControlBinding&) = delete;

    // Binds the control once (taking a reference); with a parameter, the control's default value
    // becomes the parameter's normalized default.
    void addControl(CControl* control);
    // Unbinds the control and drops its reference; a control that is not bound is ignored.
    void removeControl(CControl* control);
    bool hasControl(const CControl* control) const;
    const std::vector<CControl*>& getControls() const { return controls; }

    // initialValue mapped to 0..1 through the taper.
    double defaultNormalized() const;

    // The actual value for a normalized one: exactly initialValue when `normalized` is the
    // normalized default (compared as float), so a control at its default shows the default itself.
    // A list takes the entry a host's list parameter shows and the plug-in plays for the value,
    // floor(normalized * entries) held to the last, also between the entries' own values.
    float toActual(double normalized) const;

    // Stores the value and refreshes every bound control except `source`. A change from the
    // plug-in (no source) does nothing at all while the user is editing one of the controls.
    void updateControls(float actualValue, CControl* source);
    void updateControlsNormalized(double normalized, CControl* source);

    const bool hasParameter;

private:
    void storeValue(float actualValue);
    void refreshXYPad(CControl* pad);

    std::vector<CControl*> controls;
};

} // namespace VSTGUI
