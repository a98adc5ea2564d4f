// The factory program as the host sees it, the program change, and the MIDI controller mapping.

#include "PluginHarness.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

constexpr ParamID programChangeId = 0x70727374;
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
    EXPECT_FALSE(plugin->programName(factoryList, 1).has_value());
    EXPECT_FALSE(plugin->programName(factoryList, -1).has_value());
    EXPECT_FALSE(plugin->programName(0x20004, 0).has_value());
}

TEST(Programs, ProgramChangeRecallsEveryDefault)
{
    const auto fresh = harness::componentState(*vst3host::PluginInstance::create(harness::bundle()));
    auto plugin = harness::activeInstance();
    for (auto [id, text] : std::vector<std::pair<ParamID, const char*>>{
             {50, "SWITCH ON"}, {4, "0.4"}, {7, "BASS"}, {8, "Swap"}, {0, "1.2"}, {131077, "Giant"}})
        ASSERT_EQ(plugin->setParameter(id, harness::normalizedFromText(*plugin, id, text)), kResultTrue);
    const auto input = harness::testSignal(4096);
    EXPECT_NE(harness::render(*plugin, input, {512}), input);

    EXPECT_EQ(plugin->setControllerValue(programChangeId, 0.0), kResultTrue);
    for (const auto& p : plugin->parameters())
    {
        if (p.id < 1000 || p.id == 131077)
        {
            EXPECT_EQ(plugin->normalizedValue(p.id), p.defaultNormalizedValue) << p.title;
        }
    }
    EXPECT_EQ(plugin->valueText(50, plugin->normalizedValue(50)), "SWITCH OFF");
    EXPECT_EQ(harness::componentState(*plugin), fresh) << "the core holds the preset's values";
    // The power switch is off again once the core's next full sync has run.
    const auto output = harness::render(*plugin, input, {512});
    EXPECT_TRUE(std::equal(output[0].begin() + 4 * 512, output[0].end(), input[0].begin() + 4 * 512));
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
    for (const Case& c : {Case{0, 0, 7, kResultOk, 1007}, Case{0, 15, 7, kResultOk, 1007},
                          Case{0, 3, 0, kResultOk, 1000}, Case{0, 0, 128, kResultOk, 1128},
                          Case{0, 0, 129, kResultOk, 1129}, Case{0, 0, 130, kResultFalse, 0},
                          Case{0, 0, -1, kResultFalse, 0}, Case{1, 0, 7, kResultFalse, kNoParamId}})
    {
        ParamID id = 12345;
        EXPECT_EQ(mapping->getMidiControllerAssignment(c.bus, c.channel, c.controller, id), c.result)
            << "bus " << c.bus << " controller " << c.controller;
        EXPECT_EQ(id, c.id) << "bus " << c.bus << " controller " << c.controller;
    }
}

} // namespace
