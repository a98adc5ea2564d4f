/*
 * Tests EventList, a list with a fixed event capacity and a byte pool for data events. Host-added
 * notes are kept sorted by sample offset, and plug-in events are appended as given. Data events
 * copy their bytes into the pool. A full list refuses new events, and bad indexes are refused.
 */
#include "EventList.h"
#include "ComPtr.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vst3host
{
namespace
{

using namespace Steinberg;
using Vst::Event;

class EventListTest : public ::testing::Test
{
protected:
    // The tests below fill exactly four events, and an 8-byte pool leaves 3 bytes after a 5-byte
    // data event.
    ComPtr<EventList> events = ComPtr<EventList>::adopt(new EventList(4, 8));

    // Reads each index from 0 to the count through getEvent, so every read is also checked to
    // succeed.
    std::vector<int32> offsets()
    {
        std::vector<int32> result;
        for (int32 i = 0; i < events->getEventCount(); ++i)
        {
            Event e{};
            EXPECT_EQ(events->getEvent(i, e), kResultOk);
            result.push_back(e.sampleOffset);
        }
        return result;
    }
};

TEST_F(EventListTest, HostEventsAreKeptInSampleOrderFirstComeFirstAtEqualOffsets)
{
    ASSERT_EQ(events->addNoteOn(30, 0, 60, 0.8f), kResultOk);
    ASSERT_EQ(events->addNoteOn(10, 0, 62, 0.8f), kResultOk);
    ASSERT_EQ(events->addNoteOff(30, 0, 64), kResultOk);
    // Notes added at 30, 10 and 30 give offsets 10, 30, 30. The later note-off lands after the
    // note-on that shares its offset.
    EXPECT_EQ(offsets(), (std::vector<int32>{10, 30, 30}));

    Event e{};
    ASSERT_EQ(events->getEvent(1, e), kResultOk);
    EXPECT_EQ(e.type, Event::kNoteOnEvent);
    EXPECT_EQ(e.noteOn.pitch, 60);
    EXPECT_FLOAT_EQ(e.noteOn.velocity, 0.8f);
    // Host-made notes carry noteId -1.
    EXPECT_EQ(e.noteOn.noteId, -1);
    ASSERT_EQ(events->getEvent(2, e), kResultOk);
    EXPECT_EQ(e.type, Event::kNoteOffEvent);
    EXPECT_EQ(e.noteOff.pitch, 64);
}

TEST_F(EventListTest, PluginEventsAreAppendedAsGiven)
{
    Event e{};
    e.sampleOffset = 50;
    ASSERT_EQ(events->addEvent(e), kResultOk);
    // An earlier offset after a later one stays in place: addEvent does not sort.
    e.sampleOffset = 5;
    ASSERT_EQ(events->addEvent(e), kResultOk);
    EXPECT_EQ(offsets(), (std::vector<int32>{50, 5}));
}

TEST_F(EventListTest, DataEventsOwnACopyOfTheirBytes)
{
    std::array<std::uint8_t, 5> sysex{0xF0, 0x7E, 0x01, 0x02, 0xF7};
    ASSERT_EQ(events->addData(3, sysex), kResultOk);
    // Zeroing the source after the add shows the event kept its own copy.
    sysex.fill(0);

    Event e{};
    ASSERT_EQ(events->getEvent(0, e), kResultOk);
    EXPECT_EQ(e.type, Event::kDataEvent);
    EXPECT_EQ(e.data.type, Vst::DataEvent::kMidiSysEx);
    ASSERT_EQ(e.data.size, 5u);
    EXPECT_EQ(std::vector<std::uint8_t>(e.data.bytes, e.data.bytes + 5),
              (std::vector<std::uint8_t>{0xF0, 0x7E, 0x01, 0x02, 0xF7}));

    // 5 of 8 pool bytes are used, so 4 more do not fit.
    EXPECT_EQ(events->addData(4, sysex), kResultFalse) << "8-byte pool has 3 bytes left";
    events->clear();
    EXPECT_EQ(events->addData(4, sysex), kResultOk) << "clear empties the pool";
}

TEST_F(EventListTest, RefusesWhenFullAndAnswersBadIndexes)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(events->addNoteOn(i, 0, 60, 1.0f), kResultOk);
    EXPECT_EQ(events->addNoteOn(9, 0, 60, 1.0f), kResultFalse);
    Event e{};
    EXPECT_EQ(events->addEvent(e), kResultFalse);
    // An index equal to the count is out of range, as is any negative one.
    EXPECT_EQ(events->getEvent(4, e), kInvalidArgument);
    EXPECT_EQ(events->getEvent(-1, e), kInvalidArgument);
    EXPECT_EQ(events->getEventCount(), 4);
}

} // namespace
} // namespace vst3host
