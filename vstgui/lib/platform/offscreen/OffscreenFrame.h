// Headless frame for tests and benchmarks: a CFrame opened on an image, a steppable run loop
// for its timers, injected input in window pixels, and pixel access.
//
//   OffscreenFrame window({0, 0, 200, 100});
//   window.frame()->addView(new CViewContainer({0, 0, 200, 100}));
//   window.render();                       // draws everything that was invalidated
//   CColor c = window.pixel(10, 10);       // device pixels
//   window.click({50, 50});
//   window.advance(50);                    // runs timers due in the next 50 ms, then renders
//   window.writePNG("shot.png");
#pragma once

#include "vstgui/lib/CColor.h"
#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/platform/offscreen/OffscreenPlatformFrame.h"
#include "vstgui/lib/platform/offscreen/OffscreenRunLoop.h"

#include <string>
#include <vector>

namespace VSTGUI
{

class OffscreenFrame
{
public:
    // A frame of `size` (window units) opened offscreen; `scaleFactor` device pixels per unit.
    explicit OffscreenFrame(const CRect& size, double scaleFactor = 1.,
                            VSTGUIEditorInterface* editor = nullptr);
    ~OffscreenFrame();
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    // The frame stays valid for the helper's lifetime, also when a test closes it early.
    CFrame* frame() const { return cframe; }
    OffscreenPlatformFrame* platform() const;
    OffscreenRunLoop* runLoop() const { return loop; }

    // Draws the pending redraw rectangles; answers them (window units).
    std::vector<CRect> render();
    // Invalidates the whole frame and draws it.
    void renderAll();
    // Advances the run loop's clock (timers fire) and renders; answers the drawn rectangles.
    std::vector<CRect> advance(uint64 ms);

    // Device-pixel access to the image.
    CColor pixel(int x, int y) const;
    int pixelWidth() const;
    int pixelHeight() const;
    bool writePNG(const std::string& path) const;

    // Input, in window units (as the platform delivers it).
    CMouseEventResult mouseDown(const CPoint& where, const CButtonState& buttons = kLButton);
    CMouseEventResult mouseMove(const CPoint& where, const CButtonState& buttons = kLButton);
    CMouseEventResult mouseUp(const CPoint& where, const CButtonState& buttons = kLButton);
    // Press and release at one place.
    void click(const CPoint& where, const CButtonState& buttons = kLButton);
    // Press at `from`, move in `steps` equal steps to `to`, release there.
    void drag(const CPoint& from, const CPoint& to, const CButtonState& buttons = kLButton, int steps = 4);
    bool wheel(const CPoint& where, float distance, CMouseWheelAxis axis = kMouseWheelAxisY,
               const CButtonState& buttons = 0);
    bool keyDown(const VstKeyCode& key);
    bool keyUp(const VstKeyCode& key);
    // Key down then up.
    bool pressKey(const VstKeyCode& key);

private:
    SharedPointer<OffscreenRunLoop> loop;
    CFrame* cframe;             // the creator's reference, given up by CFrame::close
    SharedPointer<CFrame> keep; // our own, so the pointer outlives an early close
    bool opened{false};
};

} // namespace VSTGUI
