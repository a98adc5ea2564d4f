// A host that hands the controller a value that is no finite number (a NaN from a broken
// automation curve, an infinity from a division by zero) must change nothing: the parameter keeps
// its value and its text, the core plays on as before, and the state saved afterwards is the one
// saved before. Checked for a continuous, a list and two of the shell's own parameters.

#include "PluginHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

constexpr ParamID gainId = 4;             // continuous
constexpr ParamID guitarTypeId = 7;       // list: GUITAR, BASS
constexpr ParamID bypassId = 0x20000;     // the shell's bypass switch
constexpr ParamID programId = 0x70727374; // the shell's program change

struct Target
{
    const char* name;
    ParamID id;
    ParamValue setBefore; // a value away from the defaults, so a clamp to either end shows
};

const Target kTargets[] = {
    {"Gain", gainId, 0.37},
    {"GuitarType", guitarTypeId, 0.75},
    {"Bypass", bypassId, 1.0},
    {"ProgramChange", programId, 0.0},
};

const ParamValue kNonFinite[] = {std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity()};

struct Snapshot
{
    std::vector<uint8_t> component;
    std::vector<ParamValue> values;
    std::vector<std::string> texts;
};

const ParamID kWatched[] = {gainId, guitarTypeId, bypassId};

Snapshot snapshot(vst3host::PluginInstance& plugin)
{
    Snapshot s;
    EXPECT_EQ(plugin.getComponentState(s.component), kResultOk);
    for (ParamID id : kWatched)
    {
        s.values.push_back(plugin.normalizedValue(id));
        s.texts.push_back(plugin.valueText(id, s.values.back()).value_or("(no text)"));
    }
    return s;
}

TEST(NonFiniteControllerValue, ChangesNoValueTextOrState)
{
    for (const Target& target : kTargets)
        for (ParamValue bad : kNonFinite)
        {
            SCOPED_TRACE(std::string(target.name) + " set to " + std::to_string(bad));
            auto plugin = harness::activeInstance();
            // Move the other parameters away from their defaults too, so a program load shows.
            ASSERT_EQ(plugin->setParameter(gainId, 0.37), kResultOk);
            ASSERT_EQ(plugin->setParameter(guitarTypeId, 0.75), kResultOk);
            if (target.id != programId)
            {
                ASSERT_EQ(plugin->setParameter(target.id, target.setBefore), kResultOk);
            }
            const harness::Stereo input = harness::testSignal(1024);
            harness::render(*plugin, input, {512});
            const Snapshot expected = snapshot(*plugin);

            EXPECT_NE(plugin->setControllerValue(target.id, bad), kResultOk);
            // Let the core take whatever reached it, then look again.
            const harness::Stereo after = harness::render(*plugin, input, {512});
            const Snapshot seen = snapshot(*plugin);

            EXPECT_EQ(seen.component, expected.component) << "component state";
            for (size_t i = 0; i < std::size(kWatched); ++i)
            {
                EXPECT_EQ(seen.values[i], expected.values[i]) << "value of parameter " << kWatched[i];
                EXPECT_EQ(seen.texts[i], expected.texts[i]) << "text of parameter " << kWatched[i];
            }
            for (size_t ch = 0; ch < 2; ++ch)
                for (float v : after[ch])
                    ASSERT_TRUE(std::isfinite(v)) << "output channel " << ch;
        }
}

} // namespace
