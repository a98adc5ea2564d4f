/*
 * Backs an offscreen CFrame with a bitmap: invalidated rectangles collect in `pending`, and
 * `render` clears each one and has the frame callback draw it into the image. `create` installs
 * the config's run loop as the current timer loop, and `onFrameClosed` removes it again and drops
 * the callback, so nothing is drawn after closing.
 */
#include "vstgui/lib/platform/offscreen/OffscreenPlatformFrame.h"

#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/platform/CurrentTimerLoop.h"
#include "vstgui/lib/platform/IPlatformFactory.h"
#include "vstgui/lib/platform/IPlatformFrameCallback.h"
#include "vstgui/lib/platform/offscreen/OffscreenFrameConfig.h"

#include <cmath>

namespace VSTGUI
{

OffscreenPlatformFrame::OffscreenPlatformFrame(IPlatformFrameCallback* frameCallback, const CRect& frameSize,
                                               double scale)
    : callback(frameCallback), size(frameSize), scaleFactor(scale > 0. ? scale : 1.)
{
    makeSurface();
}

SharedPointer<IPlatformFrame> OffscreenPlatformFrame::create(IPlatformFrameCallback* callback,
                                                             const CRect& size, void*, PlatformType,
                                                             IPlatformFrameConfig* config)
{
    const auto* offscreenConfig = dynamic_cast<const OffscreenFrameConfig*>(config);
    auto frame = owned(
        new OffscreenPlatformFrame(callback, size, offscreenConfig ? offscreenConfig->scaleFactor : 1.));
    if (offscreenConfig && offscreenConfig->runLoop)
    {
        frame->clock = offscreenConfig->runLoop;
        // Only with a run loop is one installed; without one, the toolkit's timers wait.
        CurrentTimerLoop::init(frame->clock);
    }
    return frame;
}

void OffscreenPlatformFrame::makeSurface()
{
    // Pixel sizes round up and are at least 1: width 100.3 at scale 1.5 gives 151 pixels, width 0
    // gives 1.
    const auto w = static_cast<uint32>(std::max(1., std::ceil(size.getWidth() * scaleFactor)));
    const auto h = static_cast<uint32>(std::max(1., std::ceil(size.getHeight() * scaleFactor)));
    image = IPlatformBitmap::createBlank(w, h);
}

bool OffscreenPlatformFrame::getSize(CRect& frameSize) const
{
    frameSize = size;
    return true;
}

bool OffscreenPlatformFrame::setSize(const CRect& newSize)
{
    size = newSize;
    makeSurface();
    // The new image holds nothing, so any earlier rectangles give way to one covering the whole
    // window.
    pending.clear();
    pending.push_back(CRect(0., 0., size.getWidth(), size.getHeight()).makeIntegral());
    return true;
}

bool OffscreenPlatformFrame::invalidRect(const CRect& rect)
{
    CRect r = rect;
    // Bounded to the window, with the window's size rounded up to whole units; a rectangle
    // entirely outside it ends up empty and is refused.
    r.bound(CRect(0., 0., std::ceil(size.getWidth()), std::ceil(size.getHeight())));
    if (r.isEmpty())
        return false;
    // A rectangle already covered adds nothing. Otherwise rectangles that the new one covers are
    // removed, so pending {0,0,10,10} followed by {0,0,20,20} leaves only the larger one.
    // Overlapping rectangles are both kept.
    for (const CRect& existing : pending)
        if (existing.rectInside(r))
            return true;
    std::erase_if(pending, [&](const CRect& existing) { return r.rectInside(existing); });
    pending.push_back(r);
    return true;
}

bool OffscreenPlatformFrame::getCurrentMousePosition(CPoint& mousePosition) const
{
    mousePosition = mouse;
    return true;
}

bool OffscreenPlatformFrame::getCurrentMouseButtons(CButtonState& buttons) const
{
    buttons = mouseButtons;
    return true;
}

void OffscreenPlatformFrame::onFrameClosed()
{
    // From now on `render` takes the early return and draws nothing.
    callback = nullptr;
    pending.clear();
    if (clock)
        CurrentTimerLoop::exit(clock);
    clock = nullptr;
}

std::vector<CRect> OffscreenPlatformFrame::render()
{
    std::vector<CRect> drawn = std::move(pending);
    // Leaves `pending` defined after the move.
    pending.clear();
    lastDrawCount = 0;
    // The rectangles are answered even when nothing could be drawn; `lastDrawCount` then stays 0.
    if (!callback || drawn.empty() || !image || image->isEmpty())
        return drawn;
    auto platformContext = getPlatformFactory().createBitmapContext(image);
    if (!platformContext)
        return drawn;
    const CPoint pixels = image->getPixelSize();
    // The context spans the image in device pixels, and `scaleFactor` maps the window-unit
    // rectangles onto it.
    auto context = makeOwned<CDrawContext>(platformContext, CRect(0., 0., pixels.x, pixels.y), scaleFactor);
    for (const CRect& rect : drawn)
    {
        // Like a back buffer: the area is cleared, then the views draw into it.
        context->saveGlobalState();
        context->setClipRect(rect);
        context->clearRect(rect);
        // Restoring the state lifts the clip again, so the callback draws in the context's state
        // from before the clear.
        context->restoreGlobalState();
        const uint64 before = context->getDrawCount();
        callback->platformDrawRect(context, rect);
        // Adds up the draw calls made by every rectangle drawn in this pass.
        lastDrawCount += context->getDrawCount() - before;
    }
    return drawn;
}

} // namespace VSTGUI
