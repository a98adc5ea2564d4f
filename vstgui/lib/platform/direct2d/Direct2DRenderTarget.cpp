/*
 * Carries one render target from frame to frame. get makes the target on first use through the
 * creator and gives it a new device id. beginDraw and endDraw bracket each frame. When endDraw
 * reports a lost device, the target is dropped, so the next get makes a new one with a new id.
 */
#include "vstgui/lib/platform/direct2d/Direct2DRenderTarget.h"

#include <d2d1.h>

#include <atomic>

namespace VSTGUI
{
namespace
{

// Shared by every owner in the module, so two targets never get the same id. It starts at 1, so an
// id of 0 means no target has been made yet.
std::atomic<unsigned long long> nextDeviceId{1};
// Read and reset by exchange in endDraw, so one injected result affects exactly one EndDraw of
// whichever owner ends a frame next.
std::atomic<long> injectedEndDrawResult{S_OK};

} // namespace

Direct2DRenderTarget::Direct2DRenderTarget(Creator creator) : create(std::move(creator)) {}

Direct2DRenderTarget::~Direct2DRenderTarget()
{
    if (drawing && target)
        target->EndDraw();
    drop();
}

void Direct2DRenderTarget::drop()
{
    if (target)
        target->Release();
    target = nullptr;
    drawing = false;
}

ID2D1RenderTarget* Direct2DRenderTarget::get()
{
    if (!target && create)
    {
        target = create();
        if (target)
            deviceId = nextDeviceId++;
    }
    return target;
}

ID2D1RenderTarget* Direct2DRenderTarget::beginDraw()
{
    // A second beginDraw during a frame does not call BeginDraw again; it returns the frame
    // already in progress.
    if (drawing)
        return target;
    ID2D1RenderTarget* rt = get();
    if (!rt)
        return nullptr;
    rt->BeginDraw();
    // Each frame starts from the identity transform, whatever the previous frame left set.
    rt->SetTransform(D2D1::Matrix3x2F::Identity());
    drawing = true;
    return rt;
}

Direct2DRenderTarget::EndResult Direct2DRenderTarget::endDraw()
{
    if (!drawing || !target)
        return EndResult::kNotDrawing;
    // The flag is cleared before EndDraw, so even a failed or lost frame leaves no frame open.
    drawing = false;
    HRESULT hr = target->EndDraw();
    if (const long injected = injectedEndDrawResult.exchange(S_OK); injected != S_OK)
        hr = static_cast<HRESULT>(injected);
    if (hr == static_cast<HRESULT>(D2DERR_RECREATE_TARGET))
    {
        // Everything made from this target goes with it: the next use sees a new device id.
        ++lostCount;
        drop();
        return EndResult::kTargetLost;
    }
    return SUCCEEDED(hr) ? EndResult::kDrawn : EndResult::kFailed;
}

void Direct2DRenderTarget::failNextEndDraw(long hresult)
{
    injectedEndDrawResult = hresult;
}

} // namespace VSTGUI
