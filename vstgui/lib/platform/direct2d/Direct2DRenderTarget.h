// Owns a Direct2D render target (an offscreen WIC bitmap's, a window DC's, ...) across frames:
// makes it on demand through `create`, brackets each frame with BeginDraw/EndDraw, and when
// EndDraw answers D2DERR_RECREATE_TARGET (the device was lost: driver update, GPU reset, remote
// session) drops the target and makes a new one for the next frame. Every device resource made
// for a target (a picture's ID2D1Bitmap copy, ...) is keyed by getDeviceId(), which changes with
// each new target, so such resources are made again on their next use.
//
//   auto owner = makeOwned<Direct2DRenderTarget>([hwnd] { return makeDcTarget(); });
//   // WM_PAINT:
//   if (ID2D1RenderTarget* rt = owner->beginDraw()) { /* BindDC first for a DC target */
//       auto context = makeOwned<Direct2DGraphicsContext>(rt, owner->getDeviceId());
//       ... draw through a CDrawContext on `context` ...
//   }
//   if (owner->endDraw() == Direct2DRenderTarget::EndResult::kTargetLost)
//       InvalidateRect(hwnd, nullptr, FALSE);   // draw everything again on the new target
//
// Render targets are made with 96 DPI so that one DIP is one pixel. For one thread.
#pragma once

#include "vstgui/lib/CBaseObject.h"

#include <functional>

struct ID2D1RenderTarget;

namespace VSTGUI
{

class Direct2DRenderTarget : public CBaseObject
{
public:
    // Makes a new render target (owning one reference), or null when it cannot.
    using Creator = std::function<ID2D1RenderTarget*()>;
    explicit Direct2DRenderTarget(Creator create);
    ~Direct2DRenderTarget() override;

    // The target, made now if there is none (null when it cannot be made).
    ID2D1RenderTarget* get();
    // Identifies the current target: device resources made for another id are stale.
    unsigned long long getDeviceId() const { return deviceId; }

    // Starts a frame on the target (made if needed); null when there is no target. A frame
    // already begun is returned as it is.
    ID2D1RenderTarget* beginDraw();
    bool isDrawing() const { return drawing; }
    enum class EndResult
    {
        kDrawn,      // the frame is on the target
        kTargetLost, // the target was dropped; draw everything again (a new target is made then)
        kFailed,     // another error; the frame may be incomplete
        kNotDrawing, // no frame was begun
    };
    EndResult endDraw();
    // How many times a lost target was dropped.
    unsigned getLostCount() const { return lostCount; }

    // Test hook: the next EndDraw of any owner in this module answers `hresult` (after really
    // ending the frame), as a real device loss would.
    static void failNextEndDraw(long hresult);

private:
    void drop();

    Creator create;
    ID2D1RenderTarget* target{nullptr};
    unsigned long long deviceId{0};
    bool drawing{false};
    unsigned lostCount{0};
};

} // namespace VSTGUI
