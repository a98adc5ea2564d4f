// The component state a host saves in its projects: layout, round trip, and whatever a damaged
// project file may hand back.

#include "PluginHarness.h"

#include "PluginCore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Checks the byte stream the plugin saves as its component state. The stream has eight leading
// bytes, then one double per kernel parameter in the core's parameter order, then two bytes for
// bypass. valueAt and setValueAt address a value by its parameter index, so tests can edit a fresh
// instance's stream in place and feed it back through restoreState, setComponentState or
// setControllerComponentState. Results are judged against whole saved streams, controller values
// and text, and against the output of a reference instance put into the same state by setting
// parameters. restoredValue models what a damaged value must become.
constexpr size_t kernelCount = 46;
// With 46 values the stream is 8 + 368 + 2 = 378 bytes, so the bypass bytes sit at offsets 376 and
// 377.
constexpr size_t stateSize = 8 + 8 * kernelCount + 2;
constexpr ParamID powerId = 50;
constexpr ParamID bypassId = 0x20000;

// Reads value `index` from byte offset 8 + 8 * index; for example, index 39 is at offset 320.
// memcpy avoids an unaligned double read, and the caller must make sure the stream holds the whole
// value.
double valueAt(const std::vector<uint8_t>& state, size_t index)
{
    double v;
    std::memcpy(&v, state.data() + 8 + 8 * index, 8);
    return v;
}

// Writes at the same offset valueAt reads from, in place, without resizing the stream.
void setValueAt(std::vector<uint8_t>& state, size_t index, double v)
{
    std::memcpy(state.data() + 8 + 8 * index, &v, 8);
}

// Each call creates a new instance, so the result is always the default state, untouched by any
// other instance in the test.
std::vector<uint8_t> freshState()
{
    return harness::componentState(*vst3host::PluginInstance::create(harness::bundle()));
}

TEST(State, FreshInstanceSavesTheDefaults)
{
    const auto state = freshState();
    ASSERT_EQ(state.size(), stateSize);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(state[i], 0) << "version";
    EXPECT_EQ(state[stateSize - 2], 0);
    EXPECT_EQ(state[stateSize - 1], 0);

    PluginCore core;
    ASSERT_EQ(core.parameters.size(), kernelCount);
    // Each value is compared to its initial value rounded through float, because the stream holds
    // doubles that carry only single precision.
    for (size_t i = 0; i < kernelCount; ++i)
        EXPECT_EQ(valueAt(state, i),
                  static_cast<double>(static_cast<float>(core.parameters[i]->initialValue)))
            << core.parameters[i]->name;
    EXPECT_EQ(valueAt(state, 0), 0.25999999046325684) << "Volume, stored in single precision";
    EXPECT_EQ(valueAt(state, kernelCount - 1), 3.0) << "Scale GUI";
}

TEST(State, RoundTripRestoresValuesBypassAndSound)
{
    // The values are set by their display text, so the test does not depend on how each parameter
    // maps text to a normalized value.
    auto original = harness::activeInstance();
    for (auto [id, text] : std::vector<std::pair<ParamID, const char*>>{{powerId, "SWITCH ON"},
                                                                        {4, "0.4"},
                                                                        {7, "BASS"},
                                                                        {61, "0.15"},
                                                                        {47, "2.0"},
                                                                        {43, "33"},
                                                                        {8, "Left"}})
        ASSERT_EQ(original->setParameter(id, harness::normalizedFromText(*original, id, text)), kResultTrue);
    harness::render(*original, harness::testSignal(48000), {512}); // smoothing settles
    const auto saved = harness::componentState(*original);
    ASSERT_EQ(saved.size(), stateSize);
    // Guards against a round trip that would pass only because nothing changed.
    EXPECT_NE(saved, freshState());

    auto restored = harness::activeInstance();
    ASSERT_EQ(restored->restoreState({saved, {}}), kResultOk);
    EXPECT_EQ(restored->normalizedValue(4), original->normalizedValue(4)) << "the controller follows";
    EXPECT_EQ(restored->valueText(7, restored->normalizedValue(7)), "BASS");

    // Processing after the restore leaves every value where it was restored, the smoothed ones too.
    const auto input = harness::testSignal(9000);
    const auto first = harness::render(*restored, input, {512, 99});
    EXPECT_EQ(harness::componentState(*restored), saved);

    // A second instance restored from the same bytes sounds exactly the same.
    auto again = harness::activeInstance();
    ASSERT_EQ(again->restoreState({saved, {}}), kResultOk);
    EXPECT_EQ(harness::render(*again, input, {512, 99}), first);
    EXPECT_NE(first, input) << "the restored power switch is on";

    // Bypass travels as the last two bytes.
    ASSERT_EQ(original->setParameter(bypassId, 1.0), kResultTrue);
    // A short render lets the bypass change reach the processing side before the state is read
    // back.
    harness::render(*original, harness::testSignal(64), {64});
    const auto bypassedState = harness::componentState(*original);
    EXPECT_EQ(bypassedState[stateSize - 2], 1);
    auto third = harness::activeInstance();
    ASSERT_EQ(third->restoreState({bypassedState, {}}), kResultOk);
    EXPECT_EQ(third->normalizedValue(bypassId), 1.0);
    // With bypass restored on, the output equals the input sample for sample.
    EXPECT_EQ(harness::render(*third, input, {512}), input);
}

TEST(State, ShortStreamAppliesWhatItHolds)
{
    // Every value moved to the other end of its range.
    PluginCore core;
    // Each value moves to the range end it does not start at: a value starting at its minimum goes
    // to the maximum, and any other value goes to the minimum, so an applied value shows as a
    // change.
    auto changed = freshState();
    for (size_t i = 0; i < kernelCount; ++i)
    {
        const PluginParameter& p = *core.parameters[i];
        setValueAt(changed, i, static_cast<float>(p.initialValue == p.minimum ? p.maximum : p.minimum));
    }
    // Bypass is set as well, but it lies beyond the 100 bytes handed over.
    changed[stateSize - 2] = 1;

    auto plugin = vst3host::PluginInstance::create(harness::bundle());
    // The 100 bytes are 8 leading bytes and 92 more, which is 11 whole values (88 bytes) plus half
    // of the twelfth, so only parameters 0 to 10 can be applied.
    const std::vector<uint8_t> shortStream(changed.begin(), changed.begin() + 100);
    // An incomplete stream is reported as kResultFalse, even though its complete values still take
    // effect.
    EXPECT_EQ(plugin->setComponentState(shortStream), kResultFalse);
    const auto after = harness::componentState(*plugin);
    const auto fresh = freshState();
    for (size_t i = 0; i < kernelCount; ++i)
        EXPECT_EQ(valueAt(after, i), valueAt(i < 11 ? changed : fresh, i)) << "parameter " << i;
    EXPECT_EQ(after[stateSize - 2], 0) << "the bypass flag was never reached";

    // An empty stream gives kResultFalse too, as do short or empty streams on the controller side.
    EXPECT_EQ(plugin->setComponentState({}), kResultFalse);
    EXPECT_EQ(plugin->setControllerComponentState(shortStream), kResultFalse);
    EXPECT_EQ(plugin->setControllerComponentState({}), kResultFalse);
}

TEST(State, LongerStreamTakesTheNextTwoBytesAsBypass)
{
    auto stream = freshState();
    // Cutting off the two bypass bytes and appending eight puts the first two appended bytes where
    // bypass is read. The stream is then longer than stateSize, which is still accepted.
    stream.resize(stateSize - 2);
    for (uint8_t b : {0x01, 0x00, 0xde, 0xad, 0xbe, 0xef, 0x00, 0x01})
        stream.push_back(b);
    auto plugin = harness::activeInstance();
    EXPECT_EQ(plugin->setComponentState(stream), kResultOk);
    EXPECT_EQ(plugin->normalizedValue(bypassId), 1.0);
}

TEST(State, ControllerSideFollowsWithoutTouchingTheCore)
{
    auto stream = freshState();
    setValueAt(stream, 39, 1.0); // PowerOnOff: SWITCH ON
    setValueAt(stream, 0, 0.5);  // Volume
    auto plugin = harness::activeInstance();
    EXPECT_EQ(plugin->setControllerComponentState(stream), kResultOk);
    EXPECT_EQ(plugin->valueText(powerId, plugin->normalizedValue(powerId)), "SWITCH ON");
    EXPECT_EQ(plugin->valueText(0, plugin->normalizedValue(0)), "0.50");
    const auto input = harness::testSignal(4000);
    EXPECT_EQ(harness::render(*plugin, input, {512}), input) << "the core's power is still off";

    std::vector<uint8_t> bytes;
    // The controller keeps no state of its own: both controller state calls return
    // kNotImplemented.
    EXPECT_EQ(plugin->getControllerState(bytes), kNotImplemented);
    EXPECT_EQ(plugin->setControllerState(stream), kNotImplemented);
}

// What a damaged stream's value restores to: NaN the parameter's default, anything beyond the range
// (infinities, huge numbers) the nearer range end, a value inside the range itself, as stored in
// single precision.
double restoredValue(const PluginParameter& p, double stored)
{
    // NaN is tested first because every comparison with NaN is false, so otherwise it would fall
    // through to the final cast.
    if (std::isnan(stored))
        return static_cast<float>(p.initialValue);
    // The <= and >= tests also catch the infinities and values such as 4e38 that exceed the float
    // range, so these are clamped before any cast to float. For example, for a parameter ranging
    // from 0 to 1, -7.5 returns the minimum.
    if (stored <= p.minimum)
        return static_cast<float>(p.minimum);
    if (stored >= p.maximum)
        return static_cast<float>(p.maximum);
    return static_cast<float>(stored);
}

TEST(State, DamagedValuesRestoreToKnownValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const PluginCore kernel;
    const size_t powerIndex = 39;
    // The test writes the power switch at index 39, so that slot must carry the power parameter's
    // id.
    ASSERT_EQ(kernel.parameters[powerIndex]->id, static_cast<int32_t>(powerId));

    // Each row stores one value in every parameter; the last rows lie inside every range and must
    // come back exactly as single precision holds them.
    struct Row
    {
        const char* name;
        std::function<double(const PluginParameter&)> stored;
    };
    const Row rows[] = {
        {"NaN", [&](const PluginParameter&) { return nan; }},
        {"+inf", [&](const PluginParameter&) { return inf; }},
        {"-inf", [&](const PluginParameter&) { return -inf; }},
        {"1e300", [](const PluginParameter&) { return 1e300; }},
        {"-1e300", [](const PluginParameter&) { return -1e300; }},
        {"beyond float", [](const PluginParameter&) { return 4e38; }},
        {"-7.5", [](const PluginParameter&) { return -7.5; }},
        {"a third into the range",
         [](const PluginParameter& p) { return p.minimum + (p.maximum - p.minimum) / 3.0; }},
        {"just inside the top", [](const PluginParameter& p) { return std::nextafter(p.maximum, 0.0); }},
    };
    const auto input = harness::testSignal(8192);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto stream = freshState();
        // sanitized is the stream expected back: each value is passed through restoredValue, and
        // the bypass bytes are left at the fresh zeros.
        auto sanitized = freshState();
        for (size_t i = 0; i < kernelCount; ++i)
        {
            const PluginParameter& p = *kernel.parameters[i];
            setValueAt(stream, i, row.stored(p));
            setValueAt(sanitized, i, restoredValue(p, row.stored(p)));
        }
        setValueAt(stream, powerIndex, 1.0); // power on, so the chains run
        setValueAt(sanitized, powerIndex, 1.0);
        stream[stateSize - 2] = 0xff;
        stream[stateSize - 1] = 0xff; // a corrupt flag still means "bypassed"

        auto plugin = harness::activeInstance();
        EXPECT_EQ(plugin->restoreState({stream, {}}), kResultOk);
        EXPECT_EQ(plugin->normalizedValue(bypassId), 1.0);
        const auto restored = harness::componentState(*plugin);
        // Bit patterns are compared rather than double values, so even the sign of a zero must
        // match.
        for (size_t i = 0; i < kernelCount; ++i)
            EXPECT_EQ(std::bit_cast<uint64_t>(valueAt(restored, i)),
                      std::bit_cast<uint64_t>(valueAt(sanitized, i)))
                << kernel.parameters[i]->name << ": " << valueAt(restored, i) << " vs "
                << valueAt(sanitized, i);

        // The host sees and hears the same as from a stream that held those values.
        auto reference = harness::activeInstance();
        // The reference restores sanitized, whose bypass bytes are zero, so it is not bypassed.
        // That is why the comparison below expects 1.0 from the plugin for bypass alone.
        ASSERT_EQ(reference->restoreState({sanitized, {}}), kResultOk);
        // (A NaN gives the controller the default itself, the reference its single-precision copy.)
        for (const auto& p : reference->parameters())
            ASSERT_NEAR(plugin->normalizedValue(p.id),
                        p.id == bypassId ? 1.0 : reference->normalizedValue(p.id), 1e-6)
                << p.title;
        // The damaged stream left the plugin bypassed, unlike the reference, so bypass is switched
        // off before both render the same input.
        ASSERT_EQ(plugin->setParameter(bypassId, 0.0), kResultTrue);
        EXPECT_EQ(harness::render(*plugin, input, {512}), harness::render(*reference, input, {512}));
    }
}

// A list value between two entries plays its truncated entry, and the controller shows that entry.
TEST(State, ListValueBetweenEntriesShowsTheEntryItPlays)
{
    auto stream = freshState();
    setValueAt(stream, 30, 2.7); // InputChannel: entry 2, "Right"
    setValueAt(stream, 39, 1.0); // PowerOnOff
    auto plugin = harness::activeInstance();
    ASSERT_EQ(plugin->restoreState({stream, {}}), kResultOk);
    EXPECT_EQ(valueAt(harness::componentState(*plugin), 30), static_cast<float>(2.7)) << "stored as it came";
    // Parameter id 8 is the controller's view of stream index 30, and it shows the entry for the
    // truncated value.
    EXPECT_EQ(plugin->valueText(8, plugin->normalizedValue(8)), "Right");

    auto reference = harness::activeInstance();
    for (auto [id, text] : std::vector<std::pair<ParamID, const char*>>{{powerId, "SWITCH ON"}, {8, "Right"}})
        ASSERT_EQ(reference->setParameter(id, harness::normalizedFromText(*reference, id, text)),
                  kResultTrue);
    harness::render(*reference, harness::testSignal(2048), {512}); // the sync takes both
    // Deactivating and then activating both instances resets them, so their outputs start from the
    // same state.
    plugin->deactivate();
    reference->deactivate();
    ASSERT_EQ(plugin->activate(), kResultOk);
    ASSERT_EQ(reference->activate(), kResultOk);
    const auto input = harness::testSignal(4096);
    EXPECT_EQ(harness::render(*plugin, input, {512}), harness::render(*reference, input, {512}));
}

// A project saved with "BASS" plays on loading exactly as an instance switched to "BASS" and then
// reset: every network, couplings 2 and 3 too, is designed for the restored voicing.
TEST(State, RestoredVoicingReachesEveryNetworkAtActivation)
{
    auto stream = freshState();
    setValueAt(stream, 29, 1.0); // GuitarType: BASS
    setValueAt(stream, 39, 1.0); // PowerOnOff
    // Unlike activeInstance, this instance is restored before setupProcessing and activate, so the
    // restored voicing is already in place when activation sets up the networks.
    auto loaded = vst3host::PluginInstance::create(harness::bundle());
    ASSERT_EQ(loaded->restoreState({stream, {}}), kResultOk);
    ASSERT_EQ(loaded->setupProcessing(48000.0, 512), kResultOk);
    ASSERT_EQ(loaded->activate(), kResultOk);

    auto switched = harness::activeInstance();
    for (auto [id, text] : std::vector<std::pair<ParamID, const char*>>{{powerId, "SWITCH ON"}, {7, "BASS"}})
        ASSERT_EQ(switched->setParameter(id, harness::normalizedFromText(*switched, id, text)), kResultTrue);
    harness::render(*switched, harness::testSignal(2048), {512}); // the sync switches the voicing
    switched->deactivate();
    ASSERT_EQ(switched->activate(), kResultOk); // and the reset re-designs every network

    const auto input = harness::testSignal(6000);
    EXPECT_EQ(harness::render(*loaded, input, {512, 64}), harness::render(*switched, input, {512, 64}));
}

TEST(State, RandomStreamsAreHandledCleanly)
{
    // A fixed seed makes every run draw the same 40 streams.
    std::mt19937 random(20261213);
    for (int round = 0; round < 40; ++round)
    {
        // Lengths run from 0 to 2 * 378 - 1 = 755 bytes, so some rounds fall short of stateSize
        // and others carry extra bytes.
        std::vector<uint8_t> stream(random() % (2 * stateSize));
        for (auto& b : stream)
            b = static_cast<uint8_t>(random());
        auto plugin = harness::activeInstance(48000.0, 256);
        const tresult result = plugin->restoreState({stream, {}});
        // Any stream of at least stateSize bytes is accepted whatever it holds; a shorter one,
        // including an empty one, is rejected.
        EXPECT_EQ(result, stream.size() >= stateSize ? kResultOk : kResultFalse)
            << "length " << stream.size();
        // Whatever was restored, rendering must not produce NaN or infinite samples.
        const auto output = harness::render(*plugin, harness::testSignal(2048), {256});
        for (const auto& channel : output)
            for (float v : channel)
                ASSERT_TRUE(std::isfinite(v)) << "round " << round;
    }
}

} // namespace
