/*
 * Wraps a CFrame and an OffscreenRunLoop so a test can open a frame without a window, step its
 * timers, feed it input and read back pixels. The constructor opens the CFrame on
 * PlatformType::kOffscreen with a config carrying the loop and scale; every later call reaches the
 * frame either directly or through the OffscreenPlatformFrame it was opened on. Mouse input
 * updates that platform frame's pointer state before the CFrame handles the event. The helper
 * holds a reference of its own to the CFrame, so `cframe` stays valid after a close.
 */
#include "vstgui/lib/platform/offscreen/OffscreenFrame.h"

#include "vstgui/lib/platform/offscreen/OffscreenFrameConfig.h"

#include <algorithm>
#include <cstring>

namespace VSTGUI
{

OffscreenFrame::OffscreenFrame(const CRect& size, double scaleFactor, VSTGUIEditorInterface* editor)
    : loop(makeOwned<OffscreenRunLoop>()), cframe(new CFrame(size, editor))
{
    OffscreenFrameConfig config;
    config.runLoop = loop;
    config.scaleFactor = scaleFactor;
    keep = cframe;
    // When opening fails, the destructor falls back to `forget` rather than `close`.
    opened = cframe->open(this, PlatformType::kOffscreen, &config);
}

OffscreenFrame::~OffscreenFrame()
{
    // An open frame is closed; a frame that never opened releases the creator's reference with
    // `forget`. A frame the test already closed gets neither, and `keep` drops the last reference
    // held here.
    if (cframe->isOpen())
        cframe->close();
    else if (!opened)
        cframe->forget();
}

OffscreenPlatformFrame* OffscreenFrame::platform() const
{
    // Null when the CFrame has no platform frame, or one that is not an OffscreenPlatformFrame;
    // every accessor below checks for this.
    return dynamic_cast<OffscreenPlatformFrame*>(cframe->getPlatformFrame());
}

std::vector<CRect> OffscreenFrame::render()
{
    return platform() ? platform()->render() : std::vector<CRect>{};
}

void OffscreenFrame::renderAll()
{
    // The rectangles that `render` answers are dropped here.
    cframe->invalid();
    render();
}

std::vector<CRect> OffscreenFrame::advance(uint64 ms)
{
    loop->advance(ms);
    return render();
}

CColor OffscreenFrame::pixel(int x, int y) const
{
    // Negative coordinates return transparent black instead of wrapping round in the cast to
    // uint32.
    if (!platform() || !platform()->getImage() || x < 0 || y < 0)
        return CColor(0, 0, 0, 0);
    return platform()->getImage()->getPixel(static_cast<uint32>(x), static_cast<uint32>(y));
}

int OffscreenFrame::pixelWidth() const
{
    return platform() && platform()->getImage() ? static_cast<int>(platform()->getImage()->getPixelSize().x)
                                                : 0;
}

int OffscreenFrame::pixelHeight() const
{
    return platform() && platform()->getImage() ? static_cast<int>(platform()->getImage()->getPixelSize().y)
                                                : 0;
}

bool OffscreenFrame::writePNG(const std::string& path) const
{
    return platform() && platform()->getImage() && platform()->getImage()->writePNG(path);
}

CMouseEventResult OffscreenFrame::mouseDown(const CPoint& where, const CButtonState& buttons)
{
    // Set before dispatch, so a view that asks the platform for the mouse position or buttons
    // while handling the event sees this press.
    if (platform())
        platform()->setMouseState(where, buttons);
    CPoint p = where;
    return cframe->platformOnMouseDown(p, buttons);
}

CMouseEventResult OffscreenFrame::mouseMove(const CPoint& where, const CButtonState& buttons)
{
    if (platform())
        platform()->setMouseState(where, buttons);
    CPoint p = where;
    return cframe->platformOnMouseMoved(p, buttons);
}

CMouseEventResult OffscreenFrame::mouseUp(const CPoint& where, const CButtonState& buttons)
{
    // The platform reports no buttons from here on, while the frame still receives the buttons
    // being released.
    if (platform())
        platform()->setMouseState(where, 0);
    CPoint p = where;
    return cframe->platformOnMouseUp(p, buttons);
}

void OffscreenFrame::click(const CPoint& where, const CButtonState& buttons)
{
    mouseDown(where, buttons);
    mouseUp(where, buttons);
}

void OffscreenFrame::drag(const CPoint& from, const CPoint& to, const CButtonState& buttons, int steps)
{
    mouseDown(from, buttons);
    // With fewer than one step the pointer jumps straight to `to`. From (0,0) to (40,0) in 4 steps
    // it moves to 10, 20, 30 and 40; the last move lands exactly on `to`.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i)
        mouseMove(from + (to - from) * (static_cast<double>(i) / steps), buttons);
    mouseUp(to, buttons);
}

bool OffscreenFrame::wheel(const CPoint& where, float distance, CMouseWheelAxis axis,
                           const CButtonState& buttons)
{
    // The platform's mouse state is left as it was.
    return cframe->platformOnMouseWheel(where, axis, distance, buttons);
}

bool OffscreenFrame::keyDown(const VstKeyCode& key)
{
    VstKeyCode copy = key;
    return cframe->platformOnKeyDown(copy);
}

bool OffscreenFrame::keyUp(const VstKeyCode& key)
{
    VstKeyCode copy = key;
    return cframe->platformOnKeyUp(copy);
}

bool OffscreenFrame::pressKey(const VstKeyCode& key)
{
    // Only the key-down result is answered; the key-up result is ignored.
    const bool handled = keyDown(key);
    keyUp(key);
    return handled;
}

} // namespace VSTGUI
