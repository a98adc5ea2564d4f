#pragma once

#include "vstgui/lib/CButtonState.h"

#include <cstdint>

namespace VSTGUI
{

class CControl;

// Receives what a control does: value changes from the user, edit gestures,
// modifier clicks and tag changes. Only valueChanged must be implemented.
class IControlListener
{
public:
    virtual ~IControlListener() noexcept = default;

    virtual void valueChanged(CControl* control) = 0;
    // Called on a press with Shift, Alt, Control or the right button before the
    // control sees it; a non-zero answer swallows the press.
    virtual int32_t controlModifierClicked(CControl* /*control*/, CButtonState /*buttons*/) { return 0; }
    virtual void controlBeginEdit(CControl* /*control*/) {}
    virtual void controlEndEdit(CControl* /*control*/) {}
    virtual void controlTagWillChange(CControl* /*control*/) {}
    virtual void controlTagDidChange(CControl* /*control*/) {}
};

} // namespace VSTGUI
