// The factory program as the host sees it, the program change, and the MIDI controller mapping.

#include "PluginHarness.h"

#include "AllocationCounter.h"
#include "PluginCore.h"
#include "vst3/VST3Plugin.h"

#include <gtest/gtest.h>

#include <array>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Parameter ID that the controller treats as the program change: writing 0.0 to it selects program
// 0, which is the only factory program.
constexpr ParamID programChangeId = 0x70727374;
// The one program list the root unit reports. The test below checks that the next ID up, 0x20004,
// is not known.
constexpr ProgramListID factoryList = 0x20003;

TEST(Programs, OneFactoryProgramInTheRootUnit)
{
    auto plugin = vst3host::PluginInstance::create(harness::bundle());
    const auto units = plugin->units();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0].id, kRootUnitId);
    EXPECT_EQ(units[0].parentUnitId, kNoParentUnitId);
    EXPECT_EQ(units[0].name, "Root");
    EXPECT_EQ(units[0].programListId, factoryList);

    const auto lists = plugin->programLists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].id, factoryList);
    EXPECT_EQ(lists[0].name, "Factory Presets");
    EXPECT_EQ(lists[0].programNames, std::vector<std::string>{"Factory Preset"});

    EXPECT_EQ(plugin->programName(factoryList, 0), "Factory Preset");
    // The list holds only index 0. Index 1 is one past the end and -1 is below zero, so both give
    // an empty optional, as does an unknown list ID.
    EXPECT_FALSE(plugin->programName(factoryList, 1).has_value());
    EXPECT_FALSE(plugin->programName(factoryList, -1).has_value());
    EXPECT_FALSE(plugin->programName(0x20004, 0).has_value());
}

TEST(Programs, ProgramChangeRecallsEveryDefault)
{
    // State of an instance that was never changed or activated, taken first as the reference the
    // program change must reproduce.
    const auto fresh = harness::componentState(*vst3host::PluginInstance::create(harness::bundle()));
    auto plugin = harness::activeInstance();
    // Each text is parsed by the plugin's own parser, so the values land where the plugin itself
    // would put them. This moves six parameters off their defaults, one of them ID 50, which shows
    // "SWITCH ON" / "SWITCH OFF".
    for (auto [id, text] : std::vector<std::pair<ParamID, const char*>>{
             {50, "SWITCH ON"}, {4, "0.4"}, {7, "BASS"}, {8, "Swap"}, {0, "1.2"}, {131077, "Giant"}})
        ASSERT_EQ(plugin->setParameter(id, harness::normalizedFromText(*plugin, id, text)), kResultTrue);
    const auto input = harness::testSignal(4096);
    // The altered settings must change the signal, so the later recall is seen to undo something
    // real.
    EXPECT_NE(harness::render(*plugin, input, {512}), input);

    // Earlier calls are cleared so that only notifications caused by the program change are
    // counted below.
    plugin->componentHandler().clearCalls();
    EXPECT_EQ(plugin->setControllerValue(programChangeId, 0.0), kResultTrue);
    // The host hears once that every value may have changed, so it refreshes what it shows.
    const auto restarts =
        plugin->componentHandler().calls(vst3host::ComponentHandler::CallKind::RestartComponent);
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0].flags, kParamValuesChanged);
    for (const auto& p : plugin->parameters())
    {
        // IDs from 1000 up, other than 131077, are left out of the default check. That range holds
        // the MIDI proxies 1000 to 1129 tested below.
        if (p.id < 1000 || p.id == 131077)
        {
            EXPECT_EQ(plugin->normalizedValue(p.id), p.defaultNormalizedValue) << p.title;
        }
    }
    EXPECT_EQ(plugin->valueText(50, plugin->normalizedValue(50)), "SWITCH OFF");
    EXPECT_EQ(harness::componentState(*plugin), fresh) << "the core holds the preset's values";
    // The power switch is off again once the core's next full sync has run.
    const auto output = harness::render(*plugin, input, {512});
    // Only channel 0 is compared, from sample 2048 (four 512-sample blocks in) onward. The earlier
    // blocks cover the time before the full sync turns the switch off; after it the output must
    // equal the input sample for sample.
    EXPECT_TRUE(std::equal(output[0].begin() + 4 * 512, output[0].end(), input[0].begin() + 4 * 512));
}

// A core that counts the MIDI records the shell hands it, in room reserved up front.
class MidiCountingCore : public PluginCore
{
public:
    // Stores at most 16 records into the fixed array, so the audio path never grows a container.
    // The count keeps rising past 16, so the test still sees how many arrived. The event is then
    // passed to the base core, so normal handling is unchanged.
    bool handleMidiEvent(MidiEventRecord& event) override
    {
        if (count < records.size())
            records[count] = event;
        ++count;
        return PluginCore::handleMidiEvent(event);
    }
    std::array<MidiEventRecord, 16> records{};
    // Total records seen since the test last wrapped it. The test takes it modulo 16 after each
    // block, so indexing into records stays in range.
    size_t count = 0;
};

class MidiCountingPlugin : public Quillon::VST3Plugin
{
public:
    // Raw pointer to the core the shell owns. It is null until createCore runs, which the test
    // expects to happen during initialize.
    MidiCountingCore* counting = nullptr;

protected:
    // The pointer is kept before ownership moves to the shell, so the test can read the counter
    // while the plugin owns the core.
    std::unique_ptr<PluginBase> createCore() override
    {
        auto created = std::make_unique<MidiCountingCore>();
        counting = created.get();
        return created;
    }
};

// MIDI proxy parameters automated block after block: each change reaches the core once, in the
// block it came with, and the block path allocates nothing however many blocks pass.
TEST(MidiMapping, ProxyChangesReachTheCoreOncePerChangeWithoutAllocating)
{
    // Created with new and ended with release(), following the reference-counted lifetime of VST3
    // objects.
    auto* plugin = new MidiCountingPlugin;
    ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
    ASSERT_NE(plugin->counting, nullptr);
    // Realtime, 32-bit float, at most 64 frames per block at 48 kHz, matching the buffers built
    // below.
    ProcessSetup setup{kRealtime, kSample32, 64, 48000.0};
    ASSERT_EQ(plugin->setupProcessing(setup), kResultOk);
    ASSERT_EQ(plugin->setActive(true), kResultOk);

    std::vector<float> left(64, 0.1f), right(64, -0.1f), outLeft(64), outRight(64);
    float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    AudioBusBuffers inBus{};
    inBus.numChannels = 2;
    inBus.channelBuffers32 = inputs;
    AudioBusBuffers outBus{};
    outBus.numChannels = 2;
    outBus.channelBuffers32 = outputs;
    // Built once and emptied with clear() each block, so no host-side object is rebuilt inside the
    // loop.
    vst3host::ParameterChanges changes(8, 4);
    ProcessData data{};
    data.processMode = kRealtime;
    data.symbolicSampleSize = kSample32;
    data.numSamples = 64;
    data.numInputs = 1;
    data.inputs = &inBus;
    data.numOutputs = 1;
    data.outputs = &outBus;
    data.inputParameterChanges = &changes;

    size_t allocations = 0;
    for (int block = 0; block < 1000; ++block)
    {
        SCOPED_TRACE(block);
        changes.clear();
        size_t expected = 0;
        // Controller 7 is sent on two blocks of every three and pitch bend on one of every five,
        // so a block carries zero, one or two changes. Block 0 carries both, block 2 none, and
        // block 5 only the bend.
        if (block % 3 != 2)
        {
            // The value (block % 128) / 127 should come back as data2 == block % 128. For example,
            // block 130 sends 2/127 and expects 2.
            ASSERT_EQ(changes.add(1007, 0, (block % 128) / 127.0), kResultOk); // controller 7
            ++expected;
        }
        if (block % 5 == 0)
        {
            ASSERT_EQ(changes.add(1129, 9, 1.0), kResultOk); // pitch bend
            ++expected;
        }
        const size_t before = plugin->counting->count;
        // The counter is sampled right around process(), so only that block's allocations count.
        const size_t allocationsBefore = testsupport::AllocationCounter::count();
        ASSERT_EQ(plugin->process(data), kResultOk);
        allocations += testsupport::AllocationCounter::count() - allocationsBefore;
        ASSERT_EQ(plugin->counting->count - before, expected);
        if (block % 3 != 2)
        {
            // The controller change has offset 0 and the bend has offset 9, so the controller
            // change is the block's first record.
            const MidiEventRecord& cc = plugin->counting->records[before % 16];
            // 176 (0xB0) is the MIDI control-change status.
            EXPECT_EQ(cc.message, 176u);
            EXPECT_EQ(cc.data1, 7u);
            EXPECT_EQ(cc.data2, static_cast<uint32_t>(block % 128));
        }
        plugin->counting->count %= 16; // keep recording in the reserved room
    }
    EXPECT_EQ(allocations, 0u);

    // The instrument itself sees an allocation.
    static int* volatile sink = nullptr;
    // Confirms that the counter does register allocations, so the zero above means something. The
    // volatile static sink keeps the new from being optimized away.
    const size_t before = testsupport::AllocationCounter::count();
    sink = new int(1);
    EXPECT_EQ(testsupport::AllocationCounter::count() - before, 1u);
    delete sink;

    plugin->setActive(false);
    plugin->terminate();
    plugin->release();
}

TEST(MidiMapping, ControllersMapToTheirProxies)
{
    auto plugin = vst3host::PluginInstance::create(harness::bundle());
    auto mapping = plugin->midiMapping();
    ASSERT_TRUE(mapping);
    struct Case
    {
        int32 bus;
        int16 channel;
        CtrlNumber controller;
        tresult result;
        ParamID id;
    };
    // For controllers 0 to 129, on any channel, the proxy ID is 1000 plus the controller number.
    // 128 and 129 are the VST3 aftertouch and pitch-bend controller numbers. Controllers 130 and
    // -1 fail and write 0; bus 1 fails and writes kNoParamId.
    for (const Case& c : {Case{0, 0, 7, kResultOk, 1007}, Case{0, 15, 7, kResultOk, 1007},
                          Case{0, 3, 0, kResultOk, 1000}, Case{0, 0, 128, kResultOk, 1128},
                          Case{0, 0, 129, kResultOk, 1129}, Case{0, 0, 130, kResultFalse, 0},
                          Case{0, 0, -1, kResultFalse, 0}, Case{1, 0, 7, kResultFalse, kNoParamId}})
    {
        // A sentinel value, so each case shows what the call writes to id even when it returns
        // kResultFalse.
        ParamID id = 12345;
        EXPECT_EQ(mapping->getMidiControllerAssignment(c.bus, c.channel, c.controller, id), c.result)
            << "bus " << c.bus << " controller " << c.controller;
        EXPECT_EQ(id, c.id) << "bus " << c.bus << " controller " << c.controller;
    }
}

} // namespace
