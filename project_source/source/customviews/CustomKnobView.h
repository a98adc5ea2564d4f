#pragma once

#include "customviews/CustomViewMessage.h"
#include "customviews/LockFreeQueue.h"
#include "pluginkernel/ICustomView.h"
#include "vstgui/lib/controls/CAnimKnob.h"

#include <cstdint>

namespace VSTGUI
{

// A film-strip knob that a core can also talk to with CustomViewMessage records: a transparency
// change (applied at the next refreshView on the user-interface thread) and a presence query,
// answered at once on the caller's thread. Drawing and mouse handling are the knob's own.
class CustomKnobView : public CAnimKnob, public ICustomView
{
public:
    static constexpr std::size_t kMaxQueueBlockSize = 32;

    CustomKnobView(const CRect& size, IControlListener* controlListener, int32_t controlTag,
                   int32_t imageCount, CCoord imageHeight, CBitmap* backgroundBitmap,
                   const CPoint& backgroundOffset = CPoint(0, 0));
    ~CustomKnobView() override;

    // ---- ICustomView ----
    void refreshView() override;
    // `message` points to a CustomViewMessage (null is ignored).
    void receiveMessage(void* message) override;

protected:
    LockFreeQueue<CustomViewMessage>* messageQueue = nullptr; // owned
};

} // namespace VSTGUI
