// The Windows platform window of a CFrame: a WS_CHILD window inside the host's HWND.
//
// Drawing: invalidated rectangles go to Windows (InvalidateRect), which gathers them into the
// window's update region and sends WM_PAINT once the thread's queue is idle. WM_PAINT draws the
// rectangles of the update region, and nothing else, with Direct2D through an ID2D1DCRenderTarget
// bound to the painting device context (BeginPaint clips it to the update region, so pixels outside
// it stay as they are). A lost render target (EndDraw answers D2DERR_RECREATE_TARGET) is made
// again and the whole window drawn on it. Everything runs on the thread's message queue: the
// toolkit's timers are Windows timers of the same thread (Win32Timer).
//
// Input: left, middle and right buttons with Shift, Control and Alt; the window class asks for
// double clicks (CS_DBLCLKS), which come as a press with kDoubleClick. Every press captures the
// mouse until the last button is released, so drags go on outside the window. The wheel (vertical
// and horizontal) in steps of WHEEL_DELTA. The keyboard stays with the host: the window takes the
// focus only while the frame asks for it (text being typed, a menu open) and then gives it back
// to the window that had it.
//
// Size and DPI: the frame's size is in device pixels and the scale factor stays 1: the editor's
// six zoom sizes are its own choice. The window's DPI (GetDpiForWindow; the monitor's when the
// host is per-monitor aware, 96 otherwise, where Windows scales the whole host window itself) is
// read when the window is made and on WM_DPICHANGED_AFTERPARENT, for getWindowDpi().
#pragma once

#include "vstgui/lib/SharedPointer.h"
#include "vstgui/lib/platform/IPlatformFrame.h"
#include "vstgui/lib/platform/IPlatformFrameCallback.h"

#include <cstdint>
#include <vector>

namespace VSTGUI
{

class Direct2DRenderTarget;
class IPlatformFrameConfig;

class Win32Frame : public IPlatformFrame
{
public:
    // Null unless `parent` is a window.
    static SharedPointer<IPlatformFrame> create(IPlatformFrameCallback* callback, const CRect& size,
                                                void* parent, PlatformType type,
                                                IPlatformFrameConfig* config);

    ~Win32Frame() override;

    bool getSize(CRect& size) const override;
    bool setSize(const CRect& newSize) override;
    bool invalidRect(const CRect& rect) override;
    bool getCurrentMousePosition(CPoint& mousePosition) const override;
    bool getCurrentMouseButtons(CButtonState& buttons) const override;
    void* getPlatformRepresentation() const override { return window; }
    PlatformType getPlatformType() const override { return PlatformType::kHWND; }
    void onFrameClosed() override;
    void takeKeyboard(bool take) override;

    // The window's dots per inch (96 is 100 %).
    unsigned getWindowDpi() const { return dpi; }
    // Rectangles drawn by the last WM_PAINT, and how many WM_PAINTs drew.
    const std::vector<CRect>& getLastDrawnRects() const { return lastDrawn; }
    uint64 getRedrawCount() const { return redrawCount; }

    // The window procedure's way in.
    intptr_t handleMessage(unsigned message, uintptr_t wParam, intptr_t lParam);

private:
    Win32Frame(IPlatformFrameCallback* callback, const CRect& size, void* parent);
    void paint();
    void onButton(unsigned message, uintptr_t wParam, intptr_t lParam);
    void onWheel(bool vertical, uintptr_t wParam, intptr_t lParam);
    bool onKey(unsigned message, uintptr_t wParam, intptr_t lParam);
    int32 modifiers() const;

    IPlatformFrameCallback* callback;
    CRect size;
    void* window{nullptr};
    SharedPointer<Direct2DRenderTarget> renderTarget;
    unsigned dpi{96};

    std::vector<CRect> lastDrawn;
    uint64 redrawCount{0};
    bool trackingLeave{false};
    bool keyboardTaken{false};
    void* previousFocus{nullptr};
};

} // namespace VSTGUI
