// The window a CFrame draws into. Each platform provides one (Linux: an X11 child window;
// tests: the offscreen frame; Windows, later: an HWND child window drawn with Direct2D).
#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/CButtonState.h"
#include "vstgui/lib/CRect.h"
#include "vstgui/lib/SharedPointer.h"

namespace VSTGUI
{

class IPlatformFrame : public CBaseObject
{
public:
    // Window coordinates (the frame's size).
    virtual bool getSize(CRect& size) const = 0;
    virtual bool setSize(const CRect& newSize) = 0;
    // Schedules `rect` (window coordinates, already integral) for redrawing.
    virtual bool invalidRect(const CRect& rect) = 0;

    virtual bool getCurrentMousePosition(CPoint& mousePosition) const = 0;
    virtual bool getCurrentMouseButtons(CButtonState& buttons) const = 0;

    // Tool tips may be inert on a platform (answer false).
    virtual bool showTooltip([[maybe_unused]] const CRect& rect, [[maybe_unused]] UTF8StringPtr text)
    {
        return false;
    }
    virtual bool hideTooltip() { return false; }

    // Device pixels per window unit.
    virtual double getScaleFactor() const { return 1.; }
    // The native handle (X11 window id, HWND, or the offscreen frame object).
    virtual void* getPlatformRepresentation() const = 0;
    virtual PlatformType getPlatformType() const = 0;

    // The frame needs the keys typed (text being edited, a menu open) or is done with them: the
    // window takes the keyboard focus, and gives it back to where it was. Inert by default.
    virtual void takeKeyboard([[maybe_unused]] bool take) {}

    // The frame closes: destroy the window, unregister from run loops, stop calling back.
    virtual void onFrameClosed() = 0;
};

} // namespace VSTGUI
