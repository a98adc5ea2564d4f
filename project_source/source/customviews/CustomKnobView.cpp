/*
 * A film-strip knob that takes records from a core through receiveMessage, answers a presence
 * query at once on the caller's thread and queues every record, then applies queued transparency
 * changes when refreshView drains the queue.
 */
#include "customviews/CustomKnobView.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

CustomKnobView::CustomKnobView(const CRect& size, IControlListener* controlListener, int32_t controlTag,
                               int32_t imageCount, CCoord imageHeight, CBitmap* backgroundBitmap,
                               const CPoint& backgroundOffset)
    : CAnimKnob(size, controlListener, controlTag, imageCount, imageHeight, backgroundBitmap,
                backgroundOffset)
{
    // Holds 15 records before it has to grow, in blocks of at most 32 slots; the destructor frees
    // it.
    messageQueue = new LockFreeQueue<CustomViewMessage>(15, kMaxQueueBlockSize);
}

CustomKnobView::~CustomKnobView()
{
    delete messageQueue;
}

void CustomKnobView::receiveMessage(void* message)
{
    if (!message)
        return;
    auto& record = *static_cast<CustomViewMessage*>(message);
    // Only an exact greeting is answered, and the reply goes into the caller's own record before
    // the copy of it is queued.
    if (record.messageCode == CustomViewMessage::kPresenceQuery &&
        record.queryText == CustomViewMessage::kPresenceGreeting)
    {
        record.replyText = CustomViewMessage::kPresenceReply;
        record.replyView = this;
    }
    messageQueue->enqueue(record);
}

void CustomKnobView::refreshView()
{
    CustomViewMessage message;
    while (messageQueue->tryDequeue(message))
    {
        // Every queued record is taken out; all but alpha changes with a real number are dropped,
        // and the alpha is clamped to 0...1.
        if (message.messageCode != CustomViewMessage::kSetAlpha || std::isnan(message.messageValue))
            continue;
        setAlphaValue(static_cast<float>(std::clamp(message.messageValue, 0., 1.)));
    }
    invalid();
}

} // namespace VSTGUI
