// The shell's own pieces on their own: the tapered parameter classes, the channel-format mapping,
// and MIDI delivery from host events and proxy parameters to the core.

#include "pluginkernel/PluginBase.h"
#include "pluginterfaces/vst/SpeakerArrangement.h"
#include "sdk/base/String16.h"
#include "vst3/AntiLogParameter.h"
#include "vst3/BundleLocation.h"
#include "vst3/ChannelFormat.h"
#include "vst3/LogParameter.h"
#include "vst3/MidiProxies.h"
#include "vst3/PeakParameter.h"
#include "vst3/VSTMIDIEventQueue.h"
#include "vst3/VoltOctaveParameter.h"

#include "EventList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Quillon;

namespace
{

// Formats into a fixed UTF-16 buffer through the parameter's own toString, then converts to UTF-8
// so results compare against plain literals.
std::string text(const Parameter& p, ParamValue normalized)
{
    String128 out{};
    p.toString(normalized, out);
    return String16::toUtf8(out);
}

// The tests below rely on a failed parse leaving normalized exactly as it was passed in.
bool parse(const Parameter& p, const char16_t* typed, ParamValue& normalized)
{
    return p.fromString(typed, normalized);
}

TEST(TaperedParameters, VoltOctaveMatchesTheKernelTaper)
{
    // The expectations fit plain = min·(max/min)^normalized. Here 0.02·100^0.5 = 0.2, and the
    // default 0.26 gives log(13)/log(100) ≈ 0.5570.
    VoltOctaveParameter volume(u"Volume", 0, u"", 0.02, 2.0, 0.26);
    EXPECT_NEAR(volume.getInfo().defaultNormalizedValue, 0.5570, 5e-5);
    EXPECT_EQ(volume.getNormalized(), volume.getInfo().defaultNormalizedValue);
    volume.setPrecision(2);
    EXPECT_EQ(text(volume, volume.getNormalized()), "0.26");
    EXPECT_NEAR(volume.toPlain(0.5), 0.2, 1e-7);
    EXPECT_EQ(volume.toNormalized(2.0), 1.0);
    // Inputs below the minimum map to 0. So do negative values, where no logarithm exists, and
    // NaN.
    EXPECT_EQ(volume.toNormalized(0.01), 0.0);
    EXPECT_EQ(volume.toNormalized(-3.0), 0.0) << "no logarithm below zero";
    EXPECT_EQ(volume.toNormalized(std::numeric_limits<double>::quiet_NaN()), 0.0);
    EXPECT_EQ(volume.toPlain(0.0), 0.02);
    EXPECT_EQ(volume.toPlain(1.0), 2.0);

    VoltOctaveParameter gain(u"Gain", 4, u"", 0.01, 1.0, 0.05);
    ParamValue normalized = 0.0;
    // 1.5 lies above the maximum of 1.0, so the parse succeeds and stores the top of the range.
    ASSERT_TRUE(parse(gain, u"1.5", normalized));
    EXPECT_EQ(normalized, 1.0) << "typed values beyond the range are held to it";
    EXPECT_FALSE(parse(gain, u"loud", normalized));
    EXPECT_EQ(normalized, 1.0) << "unchanged when nothing was read";
}

TEST(TaperedParameters, LogAndAntiLogHalfWayPoints)
{
    LogParameter log(u"Freq", 1, u"Hz", 20.0, 20000.0, 20.0);
    log.setPrecision(2);
    EXPECT_EQ(text(log, 1.0), "20000.00");
    // At half travel the log taper is 0.8754 of the way up its 20 to 20000 range. The anti-log
    // taper below is 0.1246 of the way up its range, and the two fractions add to one.
    EXPECT_NEAR((log.toPlain(0.5) - 20.0) / 19980.0, 0.8754, 1e-4);
    // The round trip comes back within 3e-4, not exactly.
    EXPECT_NEAR(log.toNormalized(log.toPlain(0.5)), 0.5, 3e-4);
    // Values beyond either end clamp: 10 Hz gives 0 and 1e9 gives 1. The default of 20 equals the
    // minimum, so its normalized default is 0.
    EXPECT_EQ(log.toNormalized(10.0), 0.0);
    EXPECT_EQ(log.toNormalized(1e9), 1.0);
    EXPECT_EQ(log.getInfo().defaultNormalizedValue, 0.0);

    AntiLogParameter antiLog(u"Amount", 2, u"", 0.0, 1.0, 1.0);
    EXPECT_NEAR(antiLog.toPlain(0.5), 0.1246, 1e-4);
    EXPECT_NEAR(antiLog.toPlain(0.75), 0.2485, 1e-4);
    EXPECT_EQ(antiLog.getInfo().defaultNormalizedValue, 1.0);
    ParamValue normalized = 0.0;
    // Typing the half-travel plain value back in lands within 1e-3 of 0.5, so the parse inverts
    // the taper.
    ASSERT_TRUE(parse(antiLog, u"0.1246", normalized));
    EXPECT_NEAR(normalized, 0.5, 1e-3);
}

TEST(TaperedParameters, PeakShowsLevelsAndRefusesText)
{
    PeakParameter peak(ParameterInfo::kIsReadOnly, 99, u"Level");
    // A fresh peak parameter reads 1.0 even though its declared default is 0.5.
    EXPECT_EQ(peak.getNormalized(), 1.0);
    EXPECT_EQ(peak.getInfo().defaultNormalizedValue, 0.5);
    // Zero and 0.0001 both show minus infinity. At 0.5 the level shows three decimals.
    EXPECT_EQ(text(peak, 0.0), "-\u221E");
    EXPECT_EQ(text(peak, 0.0001), "-\u221E");
    EXPECT_EQ(text(peak, 0.5), "0.500");
    ParamValue normalized = 0.25;
    // Text input is refused, and the caller's value stays at 0.25.
    EXPECT_FALSE(parse(peak, u"0.5", normalized));
    EXPECT_EQ(normalized, 0.25);
}

TEST(ChannelFormat, SpeakerArrangementsAndChannelCounts)
{
    // Each speaker-arrangement mask is paired with the channel-format code it should map to. The
    // last three masks have no layout listed and map to 0.
    const std::vector<std::pair<SpeakerArrangement, int32_t>> arrangements{{SpeakerArr::kMono, 1},
                                                                           {SpeakerArr::kStereo, 2},
                                                                           {0x7, 3},
                                                                           {0xF, 4},
                                                                           {0x33, 5},
                                                                           {0x37, 6},
                                                                           {0x3F, 7},
                                                                           {0x633, 8},
                                                                           {0x63B, 9},
                                                                           {0xF7, 10},
                                                                           {0x637, 11},
                                                                           {0xFF, 12},
                                                                           {0x63F, 13},
                                                                           {6442451007ull, 14},
                                                                           {0x1, 0},
                                                                           {0x0, 0},
                                                                           {0xFFFFFFFF, 0}};
    for (const auto& [arrangement, code] : arrangements)
        EXPECT_EQ(ChannelFormat::fromSpeakerArrangement(arrangement), code) << std::hex << arrangement;

    // Expected codes for 0 through 16 channels, in order. The code is not the count (4 channels
    // give 5), and 15 and 16 channels give 0.
    const int32_t byCount[] = {0, 1, 2, 3, 5, 6, 7, 9, 13, 15, 17, 19, 22, 24, 25, 0, 0};
    for (uint32_t n = 0; n < std::size(byCount); ++n)
        EXPECT_EQ(ChannelFormat::fromChannelCount(n), byCount[n]) << n << " channels";
    // Above the table, 24 channels map to 26 while 25 give 0.
    EXPECT_EQ(ChannelFormat::fromChannelCount(24), 26);
    EXPECT_EQ(ChannelFormat::fromChannelCount(25), 0);
}

TEST(BundleLocation, FolderHoldingTheBundle)
{
    EXPECT_EQ(BundleLocation::folderContaining("MarrowtoneThree.vst3"), "") << "this test is no bundle";
    // The module path must end in <bundle>/Contents/<arch>/<binary>; the result is the directory
    // that holds the bundle. A bundle at the filesystem root, a bare .so, a bundle of another
    // name, a lone file name and an empty path all give an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"/home/u/.vst3/MarrowtoneThree.vst3/Contents/x86_64-linux/MarrowtoneThree.so", "/home/u/.vst3"},
        {"/usr/lib/vst3/Amps/MarrowtoneThree.vst3/Contents/x86_64-linux/MarrowtoneThree.so",
         "/usr/lib/vst3/Amps"},
        {"/MarrowtoneThree.vst3/Contents/x86_64-linux/MarrowtoneThree.so", ""},
        {"/opt/plugins/MarrowtoneThree.so", ""},
        {"/x/Other.vst3/Contents/x86_64-linux/MarrowtoneThree.so", ""},
        {"MarrowtoneThree.so", ""},
        {"", ""}};
    for (const auto& [path, folder] : cases)
        EXPECT_EQ(BundleLocation::folderFromModulePath(path, "MarrowtoneThree.vst3"), folder) << path;
}

// A core that only records the MIDI it is handed.
class MidiRecorder : public PluginBase
{
public:
    // Every hook reports success and does nothing, so the only observable effect is the events
    // list.
    bool processFrame(FrameContext&) override { return true; }
    bool setParameterFromPlain(int32_t, double, ParameterChangeFlags&) override { return true; }
    bool setParameterFromNormalized(int32_t, double, ParameterChangeFlags&) override { return true; }
    bool onParameterUpdated(int32_t, double, ParameterChangeFlags&) override { return true; }
    bool beginBuffer(BufferContext&) override { return true; }
    bool endBuffer(BufferContext&) override { return true; }
    bool handleMidiEvent(MidiEventRecord& event) override
    {
        events.push_back(event);
        return true;
    }
    std::vector<MidiEventRecord> events;
};

// Fields follow the brace order used in the cases: status, channel, two data bytes, then sample
// offset.
struct ExpectedRecord
{
    uint32_t message, channel, data1, data2;
    int32_t sampleOffset;
};

// The sizes are asserted first, so the loop never reads past either vector. Every checked record
// must also carry auxIndex1 == -1.
void expectRecords(const std::vector<MidiEventRecord>& actual, const std::vector<ExpectedRecord>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].message, expected[i].message);
        EXPECT_EQ(actual[i].channel, expected[i].channel);
        EXPECT_EQ(actual[i].data1, expected[i].data1);
        EXPECT_EQ(actual[i].data2, expected[i].data2);
        EXPECT_EQ(actual[i].sampleOffset, expected[i].sampleOffset);
        EXPECT_EQ(actual[i].auxIndex1, -1);
    }
}

TEST(MidiDelivery, ProxyChangesBecomeMidiRecords)
{
    struct Case
    {
        ParamID id;
        ParamValue value;
        ExpectedRecord record;
    };
    // Controller values scale to 0 to 127: 0.5 gives 63 and 2.0 is held to 127. ID 1128 becomes
    // channel pressure (208) with the value in data1. ID 1129 becomes pitch bend (224), low 7 bits
    // in data1 and high 7 bits in data2: 0.5 gives 64·128 = 8192, 1.0 gives 16383 and 0.0 gives 0.
    for (const Case& c : {Case{1007, 1.0, {176, 0, 7, 127, 0}}, Case{1000, 0.5, {176, 0, 0, 63, 0}},
                          Case{1128, 0.5, {208, 0, 63, 0, 0}}, Case{1129, 0.5, {224, 0, 0, 64, 0}},
                          Case{1129, 1.0, {224, 0, 127, 127, 0}}, Case{1129, 0.0, {224, 0, 0, 0, 0}},
                          Case{1050, 2.0, {176, 0, 50, 127, 0}}})
    {
        SCOPED_TRACE(c.id);
        MidiRecorder core;
        VSTMIDIEventQueue queue(&core);
        // The proxy record is queued before host events are set. With no host list at all, it
        // still reaches the core at frame 0.
        queue.addProxyEvent(MidiProxies::recordFor(c.id, c.value));
        queue.setHostEvents(nullptr);
        EXPECT_FALSE(queue.deliverEvents(0)) << "no host event was delivered";
        expectRecords(core.events, {c.record});
    }
    // The proxy range is 1000 to 1129 inclusive, and its neighbours on either side are outside it.
    EXPECT_TRUE(MidiProxies::contains(1000) && MidiProxies::contains(1129));
    EXPECT_FALSE(MidiProxies::contains(999) || MidiProxies::contains(1130));
}

TEST(MidiDelivery, HostEventsArriveAtTheirFrames)
{
    MidiRecorder core;
    VSTMIDIEventQueue queue(&core);
    vst3host::EventList events(16, 1024);
    events.addNoteOn(0, 1, 60, 1.0f);
    events.addNoteOn(0, 1, 64, 0.5f);
    events.addNoteOff(5, 2, 60, 0.25f);
    queue.addProxyEvent(MidiProxies::recordFor(1007, 1.0));
    queue.setHostEvents(&events);
    // The count covers host events only: three notes, with the queued proxy record not counted.
    EXPECT_EQ(queue.eventCount(), 3u);

    EXPECT_TRUE(queue.deliverEvents(0));
    // At frame 0 the proxy record comes first, then the host events in list order. Velocity 0.5
    // gives 63, the same scale as controller values.
    expectRecords(core.events, {{176, 0, 7, 127, 0}, {144, 1, 60, 127, 0}, {144, 1, 64, 63, 0}});
    for (uint32_t frame = 1; frame < 5; ++frame)
        EXPECT_FALSE(queue.deliverEvents(frame));
    // The note-off at offset 5 arrives there with velocity 0.25 mapped to 31.
    EXPECT_TRUE(queue.deliverEvents(5));
    // Once the list has been fully delivered, later frames return false.
    EXPECT_FALSE(queue.deliverEvents(6));
    ASSERT_EQ(core.events.size(), 4u);
    expectRecords({core.events[3]}, {{128, 2, 60, 31, 5}});

    // With both the proxy and host sources cleared, nothing is counted or delivered.
    queue.clearProxyEvents();
    queue.setHostEvents(nullptr);
    EXPECT_EQ(queue.eventCount(), 0u);
    EXPECT_FALSE(queue.deliverEvents(0));
}

// The plain lookup, asking the host's list at every frame: the event at the current index is
// delivered with every following one of the same offset when its offset is this frame's; the index
// then rests on the first event of another offset, or on the last event of the list.
struct PlainDelivery
{
    // Held by reference, so the vector must outlive this object, which it does inside each test
    // case.
    const std::vector<int32_t>& offsets;
    size_t index = 0;

    // For offsets {0,0,3,3,3,7,9}, frame 0 returns {0,1} and leaves the index on 2. Frames 1 and 2
    // return nothing. Frame 3 returns {2,3,4}.
    std::vector<size_t> deliver(uint32_t frame)
    {
        std::vector<size_t> delivered;
        // The index only moves when something is delivered. For {5,2,6}, after frame 5 the index
        // rests on offset 2, which no later frame equals, so events 1 and 2 are never delivered.
        if (index >= offsets.size() || offsets[index] < 0 || static_cast<uint32_t>(offsets[index]) != frame)
            return delivered;
        for (;;)
        {
            delivered.push_back(index);
            // On the last event the index stays put. For {2,2}, asking frame 2 twice delivers
            // event 1 a second time.
            if (index + 1 >= offsets.size())
                break;
            ++index;
            if (offsets[index] != offsets[index - 1])
                break;
        }
        return delivered;
    }
};

TEST(MidiDelivery, HostEventsAsThePlainPerFrameLookupDeliversThem)
{
    struct Case
    {
        const char* label;
        std::vector<int32_t> offsets; // in list order; note numbers are the list positions
        std::vector<uint32_t> frames; // the offsets asked for, in order
    };
    const std::vector<uint32_t> frames0to9 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Case cases[] = {
        {"none", {}, frames0to9},
        {"ordered_with_duplicates", {0, 0, 3, 3, 3, 7, 9}, frames0to9},
        {"first_event_later", {4, 8}, frames0to9},
        {"out_of_order_blocks_the_rest", {5, 2, 6}, frames0to9},
        {"negative_offset_blocks_the_rest", {-1, 2}, frames0to9},
        {"beyond_the_block", {1, 40}, frames0to9},
        {"last_event_asked_for_again", {2, 2}, {0, 1, 2, 2, 3}},
        {"block_mode_frames", {0, 33, 33, 63}, {0, 1, 32, 33, 34, 62, 63}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        MidiRecorder core;
        VSTMIDIEventQueue queue(&core);
        vst3host::EventList events(16, 1024);
        for (size_t i = 0; i < c.offsets.size(); ++i)
        {
            Event e{};
            e.type = Event::kNoteOnEvent;
            e.sampleOffset = c.offsets[i];
            // The pitch is set to the list position, so data1 on each delivered record names which
            // event arrived.
            e.noteOn.pitch = static_cast<int16>(i);
            e.noteOn.velocity = 1.0f;
            events.addEvent(e); // appended as given, as a careless host might hand them over
        }
        queue.setHostEvents(&events);
        PlainDelivery plain{c.offsets};
        for (uint32_t frame : c.frames)
        {
            const size_t before = core.events.size();
            const std::vector<size_t> expected = plain.deliver(frame);
            // The queue must return true exactly when the plain lookup delivers at least one event
            // at this frame.
            EXPECT_EQ(queue.deliverEvents(frame), !expected.empty()) << "frame " << frame;
            // Asserted so that the index loop below never reads past the records that actually
            // arrived.
            ASSERT_EQ(core.events.size() - before, expected.size()) << "frame " << frame;
            for (size_t k = 0; k < expected.size(); ++k)
                EXPECT_EQ(core.events[before + k].data1, expected[k]) << "frame " << frame;
        }
    }
}

} // namespace
