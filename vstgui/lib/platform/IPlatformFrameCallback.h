// What a platform window reports to its CFrame. Points and rectangles are in window
// coordinates (the frame's size, before any backing scale factor).
#pragma once

#include "vstgui/lib/CButtonState.h"
#include "vstgui/lib/CRect.h"
#include "vstgui/lib/VstKeyCode.h"

namespace VSTGUI
{

class IPlatformFrameCallback
{
public:
    virtual ~IPlatformFrameCallback() = default;

    // Draw the frame's views for `rect` into `context` (whose transform stack holds only the
    // backing scale). The platform copies the result to the window afterwards.
    virtual bool platformDrawRect(CDrawContext* context, const CRect& rect) = 0;

    virtual CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons) = 0;
    virtual CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) = 0;
    virtual CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) = 0;
    virtual CMouseEventResult platformOnMouseExited(CPoint& where, const CButtonState& buttons) = 0;
    virtual bool platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                                      const CButtonState& buttons) = 0;
    // Answer true when the key was handled.
    virtual bool platformOnKeyDown(VstKeyCode& keyCode) = 0;
    virtual bool platformOnKeyUp(VstKeyCode& keyCode) = 0;

    // The window gained or lost keyboard focus.
    virtual void platformOnActivate(bool state) = 0;
    virtual void platformOnWindowActivate([[maybe_unused]] bool state) {}
    virtual void platformScaleFactorChanged([[maybe_unused]] double newScaleFactor) {}
};

} // namespace VSTGUI
