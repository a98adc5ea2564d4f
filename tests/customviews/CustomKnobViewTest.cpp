/*
 * Drives CustomKnobView through its message interface while the test plays the user-interface
 * side. KnobProbe exposes the knob's message queue, so a test can drain what receiveMessage queued
 * and read the queue's block figures. A transparency message is held until refreshView, which
 * applies the last valid one. A presence greeting is answered inside receiveMessage itself, and
 * each message the tests send is also queued. Painting is checked through an offscreen frame whose
 * pixels are read back after rendering.
 */
#include "CustomControlsTestSupport.h"

#include "customviews/CustomKnobView.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/platform/offscreen/OffscreenFrame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace
{

// A film strip of `frames` images of 20 x 20, image i a solid colour (10 + 20 i, 120, 200).
SharedPointer<CBitmap> makeStrip(int frames)
{
    // The strip is one bitmap 20 wide and 20 × frames high, with the images stacked top to bottom;
    // with 5 frames the last image is (90, 120, 200).
    return ControlsTest::paintBitmap(20, 20 * frames,
                                     [frames](CDrawContext& c)
                                     {
                                         for (int i = 0; i < frames; ++i)
                                         {
                                             // The red channel is cast to uint8_t, so more than 13
                                             // frames would wrap it; the tests use at most 5.
                                             c.setFillColor(
                                                 CColor(static_cast<uint8_t>(10 + 20 * i), 120, 200, 255));
                                             c.drawRect(CRect(0, 20 * i, 20, 20 * i + 20), kDrawFilled);
                                         }
                                     });
}

// Opens the knob's queue to the test, which plays the user-interface side.
class KnobProbe : public CustomKnobView
{
public:
    using CustomKnobView::CustomKnobView;
    // Empties the queue as the consumer would, popping until tryDequeue reports nothing left, and
    // returns the messages in the order they were queued.
    std::vector<CustomViewMessage> drain()
    {
        std::vector<CustomViewMessage> result;
        CustomViewMessage m;
        while (messageQueue->tryDequeue(m))
            result.push_back(m);
        return result;
    }
    std::size_t queueBlocks() const { return messageQueue->blockCount(); }
    std::size_t queueLargestBlock() const { return messageQueue->largestBlock(); }
};

// Builds a transparency message; every field but the code and the value keeps its default, so it
// carries no query text.
CustomViewMessage alphaMessage(double alpha)
{
    CustomViewMessage m;
    m.messageCode = CustomViewMessage::kSetAlpha;
    m.messageValue = alpha;
    return m;
}

} // namespace

TEST(CustomKnobView, ATransparencyMessageTakesEffectAtTheNextRefresh)
{
    OffscreenFrame window(CRect(0, 0, 40, 40));
    auto strip = makeStrip(5);
    auto* knob = new CustomKnobView(CRect(10, 10, 30, 30), nullptr, 7, 5, 20, strip, CPoint(0, 0));
    window.frame()->addView(knob);
    window.renderAll();
    // Green 120 is shared by every image of the strip, so this shows only that the knob drew at
    // full opacity over the frame's centre, whichever image it chose.
    EXPECT_EQ(window.pixel(20, 20).green, 120);

    CustomViewMessage m = alphaMessage(0.25);
    knob->receiveMessage(&m);
    // receiveMessage only queues the value; the visible alpha still has its initial 1.
    EXPECT_EQ(knob->getAlphaValue(), 1.f) << "applied on the producer's call";

    // refreshView consumes the queue and applies the alpha, so the next render draws with it.
    knob->refreshView();
    EXPECT_EQ(knob->getAlphaValue(), 0.25f);
    window.render();
    // The first image (10, 120, 200) at a quarter of its alpha over the frame's black.
    const CColor drawn = window.pixel(20, 20);
    // 120 × 0.25 = 30 and 200 × 0.25 = 50; the tolerance of 2 allows for rounding in blending.
    EXPECT_NEAR(drawn.green, 30, 2);
    EXPECT_NEAR(drawn.blue, 50, 2);

    // Other codes are dropped; of several alpha messages the last one counts; values outside
    // 0...1 are held to it and a value that is not a number is ignored.
    struct Step
    {
        std::vector<CustomViewMessage> messages;
        float alpha;
    };
    CustomViewMessage other = alphaMessage(0.9);
    other.messageCode = 1;
    // Steps run in order on the same knob, so a step whose messages change nothing expects the
    // alpha left by the step before: the code-1 message keeps 0.75, and NaN keeps the 0.6 received
    // just before it.
    const Step steps[] = {
        {{alphaMessage(0.5), alphaMessage(0.75)}, 0.75f},
        {{other}, 0.75f},
        {{alphaMessage(1.5)}, 1.f},
        {{alphaMessage(-2.)}, 0.f},
        {{alphaMessage(0.6), alphaMessage(NAN)}, 0.6f},
    };
    for (const Step& step : steps)
    {
        // Each message is copied to a local, because receiveMessage takes a pointer to a message
        // it may write a reply into.
        for (CustomViewMessage message : step.messages)
            knob->receiveMessage(&message);
        knob->refreshView();
        EXPECT_FLOAT_EQ(knob->getAlphaValue(), step.alpha);
    }
}

// The presence query is answered at once, on the caller's thread, and still queued.
TEST(CustomKnobView, AnswersTheExactPresenceGreetingAtOnceAndQueuesEveryMessage)
{
    auto strip = makeStrip(3);
    auto knob = makeOwned<KnobProbe>(CRect(0, 0, 20, 20), nullptr, 1, 3, 20, strip, CPoint(0, 0));
    const std::string greeting(CustomViewMessage::kPresenceGreeting);

    struct Case
    {
        uint32_t code;
        std::string text;
        bool answered;
    };
    // Only the exact greeting with code 3 is answered: a longer text, an 11-character prefix,
    // another code or an empty text gets no reply.
    const Case cases[] = {
        {3, greeting, true},
        {3, greeting + "!", false},
        {3, greeting.substr(0, 11), false},
        {2, greeting, false},
        {3, "", false},
    };
    for (const Case& c : cases)
    {
        CustomViewMessage query;
        query.messageCode = c.code;
        query.messageValue = 1.0;
        query.queryText = c.text;
        // Any reply is written into the caller's own message before receiveMessage returns.
        knob->receiveMessage(&query);
        if (c.answered)
        {
            EXPECT_EQ(query.replyText, CustomViewMessage::kPresenceReply);
            // replyView tells the sender which knob answered.
            EXPECT_EQ(query.replyView, static_cast<void*>(knob.get()));
        }
        else
        {
            EXPECT_EQ(query.replyText, "") << c.text;
            EXPECT_EQ(query.replyView, nullptr) << c.text;
        }

        // Each case, answered or not, lands in the queue exactly once, and the queued copy is
        // taken after the reply is written.
        const auto queued = knob->drain();
        ASSERT_EQ(queued.size(), 1u) << c.text;
        EXPECT_EQ(queued[0].messageCode, c.code);
        EXPECT_EQ(queued[0].queryText, c.text);
        EXPECT_EQ(queued[0].replyText, query.replyText) << "the copy carries the answer";
        EXPECT_EQ(queued[0].replyView, query.replyView);
    }

    knob->receiveMessage(nullptr); // ignored
    EXPECT_TRUE(knob->drain().empty());
}

TEST(CustomKnobView, MessagesPileUpInBlocksOfAtMost32)
{
    auto strip = makeStrip(3);
    auto knob = makeOwned<KnobProbe>(CRect(0, 0, 20, 20), nullptr, 1, 3, 20, strip, CPoint(0, 0));
    // 200 messages with 40-character strings are more than small blocks hold, so the queue must
    // add blocks while nothing is drained.
    for (int i = 0; i < 200; ++i)
    {
        CustomViewMessage m = alphaMessage(i / 200.);
        m.queryText = std::string(40, static_cast<char>('a' + i % 26));
        knob->receiveMessage(&m);
    }
    // However many blocks were added, none exceeds 32 slots.
    EXPECT_EQ(knob->queueLargestBlock(), 32u);
    const auto queued = knob->drain();
    ASSERT_EQ(queued.size(), 200u);
    // The drained order matches the send order across every block boundary, with values and
    // strings intact.
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(queued[static_cast<std::size_t>(i)].messageValue, i / 200.);
        EXPECT_EQ(queued[static_cast<std::size_t>(i)].queryText,
                  std::string(40, static_cast<char>('a' + i % 26)));
    }
}
