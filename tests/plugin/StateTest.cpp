// The component state a host saves in its projects: layout, round trip, and whatever a damaged
// project file may hand back.

#include "PluginHarness.h"

#include "PluginCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

constexpr size_t kernelCount = 46;
constexpr size_t stateSize = 8 + 8 * kernelCount + 2;
constexpr ParamID powerId = 50;
constexpr ParamID bypassId = 0x20000;

double valueAt(const std::vector<uint8_t>& state, size_t index)
{
    double v;
    std::memcpy(&v, state.data() + 8 + 8 * index, 8);
    return v;
}

void setValueAt(std::vector<uint8_t>& state, size_t index, double v)
{
    std::memcpy(state.data() + 8 + 8 * index, &v, 8);
}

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
    for (size_t i = 0; i < kernelCount; ++i)
        EXPECT_EQ(valueAt(state, i),
                  static_cast<double>(static_cast<float>(core.parameters[i]->initialValue)))
            << core.parameters[i]->name;
    EXPECT_EQ(valueAt(state, 0), 0.25999999046325684) << "Volume, stored in single precision";
    EXPECT_EQ(valueAt(state, kernelCount - 1), 3.0) << "Scale GUI";
}

TEST(State, RoundTripRestoresValuesBypassAndSound)
{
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
    harness::render(*original, harness::testSignal(64), {64});
    const auto bypassedState = harness::componentState(*original);
    EXPECT_EQ(bypassedState[stateSize - 2], 1);
    auto third = harness::activeInstance();
    ASSERT_EQ(third->restoreState({bypassedState, {}}), kResultOk);
    EXPECT_EQ(third->normalizedValue(bypassId), 1.0);
    EXPECT_EQ(harness::render(*third, input, {512}), input);
}

TEST(State, ShortStreamAppliesWhatItHolds)
{
    // Every value moved to the other end of its range.
    PluginCore core;
    auto changed = freshState();
    for (size_t i = 0; i < kernelCount; ++i)
    {
        const PluginParameter& p = *core.parameters[i];
        setValueAt(changed, i, static_cast<float>(p.initialValue == p.minimum ? p.maximum : p.minimum));
    }
    changed[stateSize - 2] = 1;

    auto plugin = vst3host::PluginInstance::create(harness::bundle());
    const std::vector<uint8_t> shortStream(changed.begin(), changed.begin() + 100);
    EXPECT_EQ(plugin->setComponentState(shortStream), kResultFalse);
    const auto after = harness::componentState(*plugin);
    const auto fresh = freshState();
    for (size_t i = 0; i < kernelCount; ++i)
        EXPECT_EQ(valueAt(after, i), valueAt(i < 11 ? changed : fresh, i)) << "parameter " << i;
    EXPECT_EQ(after[stateSize - 2], 0) << "the bypass flag was never reached";

    EXPECT_EQ(plugin->setComponentState({}), kResultFalse);
    EXPECT_EQ(plugin->setControllerComponentState(shortStream), kResultFalse);
    EXPECT_EQ(plugin->setControllerComponentState({}), kResultFalse);
}

TEST(State, LongerStreamTakesTheNextTwoBytesAsBypass)
{
    auto stream = freshState();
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
    EXPECT_EQ(plugin->getControllerState(bytes), kNotImplemented);
    EXPECT_EQ(plugin->setControllerState(stream), kNotImplemented);
}

TEST(State, GarbageValuesNeverReachTheAudioAsNanOrInfinity)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double garbage : {nan, inf, -inf, 1e300, -1e300, 4e38, -7.5})
    {
        SCOPED_TRACE(garbage);
        auto stream = freshState();
        for (size_t i = 0; i < kernelCount; ++i)
            setValueAt(stream, i, garbage);
        setValueAt(stream, 39, 1.0); // power on, so the chains run
        stream[stateSize - 2] = 0xff;
        stream[stateSize - 1] = 0xff; // a corrupt flag still means "bypassed"

        auto plugin = harness::activeInstance();
        EXPECT_EQ(plugin->restoreState({stream, {}}), kResultOk);
        EXPECT_EQ(plugin->normalizedValue(bypassId), 1.0);
        ASSERT_EQ(plugin->setParameter(bypassId, 0.0), kResultTrue);
        const auto output = harness::render(*plugin, harness::testSignal(8192), {512});
        for (const auto& channel : output)
            for (float v : channel)
                ASSERT_TRUE(std::isfinite(v));
        for (const auto& p : plugin->parameters())
            ASSERT_FALSE(std::isnan(plugin->normalizedValue(p.id))) << p.title;
    }
}

TEST(State, RandomStreamsAreHandledCleanly)
{
    std::mt19937 random(20261213);
    for (int round = 0; round < 40; ++round)
    {
        std::vector<uint8_t> stream(random() % (2 * stateSize));
        for (auto& b : stream)
            b = static_cast<uint8_t>(random());
        auto plugin = harness::activeInstance(48000.0, 256);
        const tresult result = plugin->restoreState({stream, {}});
        EXPECT_EQ(result, stream.size() >= stateSize ? kResultOk : kResultFalse)
            << "length " << stream.size();
        const auto output = harness::render(*plugin, harness::testSignal(2048), {256});
        for (const auto& channel : output)
            for (float v : channel)
                ASSERT_TRUE(std::isfinite(v)) << "round " << round;
    }
}

} // namespace
