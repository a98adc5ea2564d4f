// What the host's automation and its controller calls make the plug-in play: list parameters play
// the entry the host shows for a value, on either path, and every change of a block is applied.

#include "PluginHarness.h"

#include "PluginCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

constexpr ParamID powerId = 50;

// The core's value of the kernel parameter at `index`, as the component state holds it.
double stateValue(vst3host::PluginInstance& plugin, size_t index)
{
    const auto state = harness::componentState(plugin);
    double v = 0.0;
    std::memcpy(&v, state.data() + 8 + 8 * index, sizeof v);
    return v;
}

size_t indexOf(const PluginCore& kernel, ParamID id)
{
    for (size_t i = 0; i < kernel.parameters.size(); ++i)
        if (kernel.parameters[i]->id == static_cast<int32_t>(id))
            return i;
    ADD_FAILURE() << "no kernel parameter " << id;
    return 0;
}

enum class Path
{
    Automation, // a point in the block's parameter changes only
    Controller, // setParamNormalized on the controller only
};

// Every entry of every list parameter, at the middle of the entry's share of 0..1 (where the two
// mappings a shell might use disagree most), through each path. The entry the core holds must be
// the one the host shows for that value; where the entry changes the sound, the audio must equal
// an instance set to that entry exactly.
TEST(ListParameters, PlayTheEntryTheHostShowsOnEveryPath)
{
    const PluginCore kernel;
    const auto input = harness::testSignal(2048);
    for (size_t index = 0; index < kernel.parameters.size(); ++index)
    {
        const PluginParameter& p = *kernel.parameters[index];
        if (p.variableType != PluginParameter::typeList)
            continue;
        const auto id = static_cast<ParamID>(p.id);
        const size_t count = p.listEntries.size();
        const bool audible = id == 7 || id == 8 || id == 49 || id == powerId;
        for (size_t entry = 0; entry < count; ++entry)
        {
            const double middle = (static_cast<double>(entry) + 0.5) / static_cast<double>(count);
            for (Path path : {Path::Automation, Path::Controller})
            {
                SCOPED_TRACE(p.name + " entry " + std::to_string(entry) +
                             (path == Path::Automation ? " by automation" : " by the controller"));
                auto plugin = harness::activeInstance();
                auto reference = harness::activeInstance();
                if (id != powerId)
                {
                    ASSERT_EQ(plugin->setParameter(powerId, 1.0), kResultTrue);
                    ASSERT_EQ(reference->setParameter(powerId, 1.0), kResultTrue);
                }
                ASSERT_EQ(
                    reference->setParameter(id, static_cast<double>(entry) / static_cast<double>(count - 1)),
                    kResultTrue);
                if (path == Path::Automation)
                    ASSERT_EQ(plugin->inputChanges().add(id, 0, middle), kResultOk);
                else
                    ASSERT_EQ(plugin->setControllerValue(id, middle), kResultTrue);

                const auto output = harness::render(*plugin, input, {256});
                EXPECT_EQ(plugin->valueText(id, middle), p.listEntries[entry]) << "shown";
                EXPECT_EQ(stateValue(*plugin, index), static_cast<double>(entry)) << "played";
                if (audible)
                {
                    EXPECT_EQ(output, harness::render(*reference, input, {256}));
                }
            }
        }
    }
}

// A host may send a queue without points among full ones: it says nothing about the others, and a
// switch flipped once later in the same block must not be lost.
TEST(Automation, EmptyQueueAmongFullOnesIsSkipped)
{
    auto plugin = harness::activeInstance();
    auto& changes = plugin->inputChanges();
    ASSERT_EQ(changes.add(0, 0, 0.25), kResultOk); // Volume
    int32 queueIndex = -1;
    ASSERT_NE(changes.addParameterData(1, queueIndex), nullptr); // Tone, no point
    ASSERT_EQ(changes.add(powerId, 17, 1.0), kResultOk);
    ASSERT_EQ(changes.add(7, 0, 1.0), kResultOk); // GuitarType: BASS

    const auto input = harness::testSignal(2048);
    const auto output = harness::render(*plugin, input, {256});
    const PluginCore kernel;
    EXPECT_EQ(stateValue(*plugin, 0),
              static_cast<double>(static_cast<float>(kernel.parameters[0]->plainFromNormalized(0.25, true))));
    EXPECT_EQ(stateValue(*plugin, indexOf(kernel, 7)), 1.0) << "GuitarType";
    EXPECT_EQ(stateValue(*plugin, indexOf(kernel, powerId)), 1.0) << "PowerOnOff";
    EXPECT_EQ(stateValue(*plugin, indexOf(kernel, 1)), 0.5) << "Tone keeps its value";

    auto reference = harness::activeInstance();
    for (auto [id, value] : std::vector<std::pair<ParamID, double>>{{0, 0.25}, {powerId, 1.0}, {7, 1.0}})
        ASSERT_EQ(reference->setParameter(id, value), kResultTrue);
    EXPECT_EQ(output, harness::render(*reference, input, {256}));
}

} // namespace
