/*
 * Checks the registered parameter table against the list below: order, ids, names and defaults. It
 * then checks the rules that follow from each entry's kind: range, taper, units and smoothing for
 * numbers, and range for lists. The remaining tests cover which member each entry binds to, its
 * attribute 6 tag, and that registering a second time adds nothing. "Scale GUI" is the one entry
 * with no bound variable and no attributes.
 */
#include "ControlId.h"
#include "PluginCore.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

// The registered table in order: state streams and presets address parameters by this index, so
// the order is part of the saved format. Defaults are the values the factory preset carries too.
struct Expected
{
    // Control id, which the core's findParameter looks up; the ids are not in ascending order.
    int32_t id;
    const char* name;
    // Compared exactly to initialValue, and as a float to the current value.
    double initial;
};

// Index i here must equal the entry at index i of core.parameters, since saved state addresses
// parameters by index.
const Expected kTable[] = {
    {0, "Volume", 0.26},
    {1, "Tone", 0.5},
    {4, "Gain", 0.05},
    {11, "LS1GCTh", 0.42},
    {12, "LS1CompConst", 4},
    {13, "LS1TubeGain", 10.55},
    {14, "LS1OffsetBoost", 1},
    {15, "LS1GridLPFc", 5},
    {16, "LS1MakeupGain", 1.26},
    {21, "LS2GCTh", 0.1},
    {22, "LS2CompConst", 6.9},
    {23, "LS2TubeGain", 15.68},
    {24, "LS2OffsetBoost", 1},
    {25, "LS2GridLPFc", 5},
    {26, "LS2MakeupGain", 1.57},
    {17, "LS1Push", 1},
    {27, "LS2Push", 1},
    {9, "Trim", 1},
    {39, "VIEW", 0},
    {10, "LS1GCondOFFON", 0},
    {20, "LS2GCondOFFON", 0},
    {40, "S4GCondOFFON", 0},
    {41, "LS4GCTh", 0.5},
    {42, "LS4CompConst", 2.2222},
    {43, "LS4TubeGain", 4},
    {44, "LS4OffsetBoost", 1},
    {45, "LS4GridLPFc", 5},
    {46, "LS4MakeupGain", 1.25},
    {47, "LS4Push", 1},
    {7, "GuitarType", 0},
    {8, "InputChannel", 0},
    {37, "LS3Push", 1},
    {30, "S3GCondOFFON", 0},
    {31, "LS3GCTh", 0.5},
    {32, "LS3CompConst", 3},
    {33, "LS3TubeGain", 4},
    {34, "LS3OffsetBoost", 1},
    {35, "LS3GridLPFc", 5},
    {36, "LS3MakeupGain", 1.25},
    {50, "PowerOnOff", 0},
    {60, "VolumeR", 0.26},
    {61, "ToneR", 0.5},
    {64, "GainR", 0.05},
    {69, "TrimR", 1},
    {49, "OutputChannel", 0},
    {131077, "Scale GUI", 3},
};

// Ids of the continuous entries that use the volt-octave taper; every other continuous entry is
// linear.
const std::set<int32_t> kVoltOctave = {0, 4, 9, 13, 15, 16, 23, 25, 26, 33, 35, 36, 43, 45, 46, 60, 64, 69};

class ParameterTable : public ::testing::Test
{
protected:
    PluginCore core;
};

TEST_F(ParameterTable, RegistersFortySixParametersInOrderWithTheirDefaults)
{
    ASSERT_EQ(core.parameters.size(), std::size(kTable));
    // Both collections hold the same number of entries as this table.
    ASSERT_EQ(core.allParameters.size(), std::size(kTable));
    for (std::size_t i = 0; i < std::size(kTable); ++i)
    {
        const PluginParameter& p = *core.parameters[i];
        EXPECT_EQ(p.id, kTable[i].id) << i;
        EXPECT_EQ(p.name, kTable[i].name) << i;
        EXPECT_EQ(p.initialValue, kTable[i].initial) << p.name;
        // The live value is a float, so the default is narrowed the same way before comparing,
        // e.g. 10.55 as a float.
        EXPECT_EQ(p.value, static_cast<float>(kTable[i].initial)) << p.name;
        // The lookup must return the very object in the ordered list, not a copy.
        EXPECT_EQ(core.findParameter(static_cast<uint32_t>(p.id)), &p) << p.name;
    }
}

TEST_F(ParameterTable, ContinuousAndListEntriesFollowTheirKind)
{
    for (const auto& owned : core.parameters)
    {
        const PluginParameter& p = *owned;
        if (p.variableType == PluginParameter::typeList)
        {
            EXPECT_EQ(p.minimum, 0.0) << p.name;
            // A list ranges over entry indices, e.g. "Stereo,Left,Right,Swap" has four entries and
            // a maximum of 3.
            EXPECT_EQ(p.maximum, static_cast<double>(p.listEntries.size() - 1)) << p.name;
            EXPECT_FALSE(p.smoothingEnabled) << p.name;
            continue;
        }
        ASSERT_EQ(p.variableType, PluginParameter::typeDouble) << p.name;
        EXPECT_EQ(p.precision, 2u) << p.name;
        EXPECT_EQ(p.taper,
                  kVoltOctave.count(p.id) ? PluginParameter::taperVoltOctave : PluginParameter::taperLinear)
            << p.name;
        EXPECT_EQ(p.units, p.name.find("GridLPFc") != std::string::npos ? "Hz" : "") << p.name;
        // Ids 41 to 47 are the seven LS4 entries; only these glide, with 20 ms, and the rest keep
        // 100 ms with smoothing off.
        const bool smoothed = p.id >= 41 && p.id <= 47;
        EXPECT_EQ(p.smoothingEnabled, smoothed) << p.name;
        EXPECT_EQ(p.smoothingTimeMs, smoothed ? 20.0 : 100.0) << p.name;
    }
    EXPECT_EQ(core.smoothedParameters.size(), 7u);

    const PluginParameter* volume = core.findParameter(0);
    EXPECT_EQ(volume->minimum, 0.02);
    EXPECT_EQ(volume->maximum, 2.0);
    // On the volt-octave taper from 0.02 to 2.0, normalized 0.5 gives the square root of 0.02 *
    // 2.0, which is 0.2.
    EXPECT_NEAR(volume->plainFromNormalized(0.5, true), 0.2, 1e-12); // the geometric middle
    EXPECT_EQ(core.findParameter(8)->listText, "Stereo,Left,Right,Swap");
    EXPECT_EQ(core.findParameter(131077)->listText, "Tiny,Small,Medium,Normal,Large,Giant");
}

TEST_F(ParameterTable, BindsEveryEntryButScaleGuiAndHoldsTheDefaults)
{
    for (const auto& owned : core.parameters)
    {
        const PluginParameter& p = *owned;
        if (p.id == toId(controlID::SCALE_GUI_SIZE))
        {
            // Scale GUI carries no value into the core, so no bound pointer of any type is set.
            EXPECT_FALSE(p.boundDouble || p.boundInt || p.boundFloat || p.boundUnsigned);
            continue;
        }
        if (p.variableType == PluginParameter::typeList)
        {
            ASSERT_NE(p.boundInt, nullptr) << p.name;
            // A list's bound integer holds the index, which is the float value converted to int.
            EXPECT_EQ(*p.boundInt, static_cast<int32_t>(p.value)) << p.name;
        }
        else
        {
            ASSERT_NE(p.boundDouble, nullptr) << p.name;
            EXPECT_EQ(*p.boundDouble, static_cast<double>(p.value)) << p.name;
        }
    }
    // Each bound variable is a distinct member.
    std::set<const void*> targets;
    for (const auto& p : core.parameters)
        targets.insert(p->boundDouble ? static_cast<const void*>(p->boundDouble) : p->boundInt);
    // Duplicate pointers would collapse in the set and give fewer than 46 keys.
    EXPECT_EQ(targets.size(), 46u); // 45 members and the null of "Scale GUI"
}

TEST_F(ParameterTable, TagsEntriesWithAttributeSix)
{
    for (const auto& owned : core.parameters)
    {
        const PluginParameter& p = *owned;
        if (p.id == toId(controlID::SCALE_GUI_SIZE))
        {
            EXPECT_TRUE(p.attributes.empty());
            continue;
        }
        ASSERT_EQ(p.attributes.size(), 1u) << p.name;
        ASSERT_EQ(p.attributes.count(6), 1u) << p.name;
        // Continuous entries carry this value. Lists carry one of two values, chosen by whether
        // their text is exactly the off/on switch pair.
        uint32_t expected = 0x80000000u;
        if (p.variableType == PluginParameter::typeList)
            expected = p.listText == "SWITCH OFF,SWITCH ON" ? 0x40000001u : 0x30000000u;
        EXPECT_EQ(p.attributes.at(6).value.asUnsigned, expected) << p.name;
    }
}

TEST_F(ParameterTable, SecondRegistrationChangesNothing)
{
    const PluginParameter* first = core.parameters.front().get();
    // The second call returns false and leaves the list's size and its owned objects as they were.
    EXPECT_FALSE(core.registerParameterTable());
    EXPECT_EQ(core.parameters.size(), 46u);
    EXPECT_EQ(core.parameters.front().get(), first);
}

} // namespace
