// A platform window that is an image in memory: redraw rectangles are collected until the
// owner renders them; input is injected through the frame callback.
#pragma once

#include "vstgui/lib/platform/IPlatformBitmap.h"
#include "vstgui/lib/platform/IPlatformFrame.h"
#include "vstgui/lib/platform/offscreen/OffscreenRunLoop.h"

#include <vector>

namespace VSTGUI
{

class OffscreenPlatformFrame : public IPlatformFrame
{
public:
    OffscreenPlatformFrame(IPlatformFrameCallback* callback, const CRect& size, double scaleFactor);

    static SharedPointer<IPlatformFrame> create(IPlatformFrameCallback* callback, const CRect& size,
                                                void* parent, PlatformType type,
                                                IPlatformFrameConfig* config);

    bool getSize(CRect& size) const override;
    bool setSize(const CRect& newSize) override;
    bool invalidRect(const CRect& rect) override;
    bool getCurrentMousePosition(CPoint& mousePosition) const override;
    bool getCurrentMouseButtons(CButtonState& buttons) const override;
    double getScaleFactor() const override { return scaleFactor; }
    void* getPlatformRepresentation() const override { return const_cast<OffscreenPlatformFrame*>(this); }
    PlatformType getPlatformType() const override { return PlatformType::kOffscreen; }
    void onFrameClosed() override;

    // Draws every pending rectangle (each clipped to the image) and answers them.
    std::vector<CRect> render();
    const std::vector<CRect>& getPendingRects() const { return pending; }
    // Primitives drawn by the last render().
    uint64 getLastDrawCount() const { return lastDrawCount; }
    // The image drawn into (device pixels), made by the platform factory.
    const PlatformBitmapPtr& getImage() const { return image; }
    IPlatformFrameCallback* getCallback() const { return callback; }
    void setMouseState(const CPoint& where, const CButtonState& buttons)
    {
        mouse = where;
        mouseButtons = buttons;
    }

private:
    void makeSurface();

    IPlatformFrameCallback* callback;
    CRect size;
    double scaleFactor;
    PlatformBitmapPtr image;
    SharedPointer<OffscreenRunLoop> clock; // installed as the current timer loop while open
    std::vector<CRect> pending;
    uint64 lastDrawCount{0};
    CPoint mouse;
    CButtonState mouseButtons;
};

} // namespace VSTGUI
