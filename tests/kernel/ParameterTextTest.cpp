// PluginParameter: construction, list entries, value text, bound variables, attributes and stores.

#include "pluginkernel/PluginParameter.h"

#include "CaseLabel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// ---- construction ----

TEST(ParameterConstruction, DefaultsAndFullConstructor)
{
    // Tests PluginParameter on its own, with no kernel: the defaults of each constructor, and a
    // copy that keeps the description but resets live state. It also covers list parsing and
    // lookup, value text formatting, and writes to bound variables by kind. Last come the stores
    // and attributes: setFromNormalized against smoothing, and setAttribute keeping the first
    // value for each code. Most groups are tables of cases run through a parameterized test and
    // labelled by CaseLabel.
    const PluginParameter d;
    EXPECT_EQ(d.id, -1);
    EXPECT_EQ(d.name, "ControlName");
    EXPECT_EQ(d.units, "Units");
    EXPECT_EQ(d.variableType, PluginParameter::typeDouble);
    EXPECT_EQ(d.maximum, 1.0);
    EXPECT_EQ(d.precision, 2u);
    EXPECT_TRUE(d.showUnits);
    EXPECT_TRUE(d.sampleAccurate);
    EXPECT_FALSE(d.smoothingEnabled);
    EXPECT_EQ(d.smoothingTimeMs, 100.0);
    EXPECT_EQ(d.smoothingKind, PluginParameter::smoothOnePole);
    EXPECT_EQ(d.meterAttackMs, 10.0);
    EXPECT_EQ(d.meterReleaseMs, 500.0);
    EXPECT_EQ(d.meterDetectorMode, 2);

    // In the full constructor the initial value seeds value, target and initialValue alike, and
    // smoothing stays off.
    const PluginParameter f(13, "LS1TubeGain", "", PluginParameter::typeDouble, 1.0, 50.0, 10.55,
                            PluginParameter::taperVoltOctave, 2);
    EXPECT_EQ(f.value, 10.55f);
    EXPECT_EQ(f.targetValue.load(), 10.55f);
    EXPECT_EQ(f.initialValue, 10.55);
    EXPECT_EQ(f.taper, PluginParameter::taperVoltOctave);
    EXPECT_FALSE(f.smoothingEnabled);
}

TEST(ParameterConstruction, Meter)
{
    // Takes an id, a name, attack and release times, a detector mode and a decibel flag. The value
    // starts at 0 and the units keep their default.
    const PluginParameter m(90, "Level", 5.0, 250.0, 1, true);
    EXPECT_EQ(m.variableType, PluginParameter::typeMeter);
    EXPECT_TRUE(m.isMeter);
    EXPECT_EQ(m.meterAttackMs, 5.0);
    EXPECT_EQ(m.meterReleaseMs, 250.0);
    EXPECT_EQ(m.meterDetectorMode, 1);
    EXPECT_TRUE(m.meterInDecibels);
    EXPECT_EQ(m.value, 0.0f);
    EXPECT_EQ(m.units, "Units");
}

TEST(ParameterConstruction, CopyTakesDescriptionButNotLiveState)
{
    PluginParameter src(4, "Gain", "dB", PluginParameter::typeFloat, -1.0, 2.0, 0.5,
                        PluginParameter::taperLog, 3);
    src.value = 1.5f;
    src.targetValue.exchange(1.75f);
    src.smoothingEnabled = true;
    src.smoothingTimeMs = 20.0;
    src.showUnits = false;
    src.sampleAccurate = false;
    src.smoothedValue = 1.6;
    src.listEntries = {"x"};
    src.listText = "x";
    src.isMeter = true;
    src.meterAttackMs = 3.0;
    double bound = 0.0;
    src.bindVariable(&bound, PluginParameter::bindDouble);
    src.setAttribute(ParameterAttribute::makeUnsigned(6, 0x80000000u));

    // The copy keeps the identity, range, taper, precision, list, smoothing settings, meter
    // settings and current value.
    const PluginParameter copy(src);
    EXPECT_EQ(copy.id, 4);
    EXPECT_EQ(copy.name, "Gain");
    EXPECT_EQ(copy.units, "dB");
    EXPECT_EQ(copy.variableType, PluginParameter::typeFloat);
    EXPECT_EQ(copy.minimum, -1.0);
    EXPECT_EQ(copy.maximum, 2.0);
    EXPECT_EQ(copy.initialValue, 0.5);
    EXPECT_EQ(copy.value, 1.5f);
    EXPECT_EQ(copy.taper, PluginParameter::taperLog);
    EXPECT_EQ(copy.precision, 3u);
    EXPECT_EQ(copy.listEntries, src.listEntries);
    EXPECT_EQ(copy.listText, "x");
    EXPECT_TRUE(copy.smoothingEnabled);
    EXPECT_EQ(copy.smoothingTimeMs, 20.0);
    EXPECT_TRUE(copy.isMeter);
    EXPECT_EQ(copy.meterAttackMs, 3.0);

    // Target, smoothed state, display and automation switches, binding and attributes go back to
    // defaults, even though value 1.5 was copied.
    EXPECT_EQ(copy.targetValue.load(), 0.0f);
    EXPECT_EQ(copy.smoothedValue, 0.0);
    EXPECT_TRUE(copy.showUnits);
    EXPECT_TRUE(copy.sampleAccurate);
    EXPECT_EQ(copy.boundDouble, nullptr);
    EXPECT_TRUE(copy.attributes.empty());
}

// ---- list entries ----

struct ListCase
{
    const char* label;
    const char* text;
    const char* initial;
    std::vector<std::string> entries;
    float value;
};

// Every comma splits, and empty entries are kept: "a,b," gives three entries and "" gives one
// empty entry. The initial entry is matched exactly, so "left" finds nothing and falls back to
// index 0. In "a,,b" the initial "" matches the empty entry at 1.
const ListCase kListCases[] = {
    {"pages", "Left,Right,Options,About", "Left", {"Left", "Right", "Options", "About"}, 0.0f},
    {"pages_third", "Left,Right,Options,About", "Options", {"Left", "Right", "Options", "About"}, 2.0f},
    {"initial_not_matched", "Left,Right,Options,About", "left", {"Left", "Right", "Options", "About"}, 0.0f},
    {"trailing_comma", "a,b,", "b", {"a", "b", ""}, 1.0f},
    {"empty_text", "", "", {""}, 0.0f},
    {"empty_middle_entry", "a,,b", "", {"a", "", "b"}, 1.0f},
    {"single", "Only", "Only", {"Only"}, 0.0f},
};

class ListParameter : public ::testing::TestWithParam<ListCase>
{
};

TEST_P(ListParameter, SplitsEveryCommaAndFindsTheInitialEntry)
{
    const ListCase& c = GetParam();
    const PluginParameter p(39, "VIEW", c.text, c.initial);
    EXPECT_EQ(p.listEntries, c.entries);
    EXPECT_EQ(p.variableType, PluginParameter::typeList);
    EXPECT_EQ(p.minimum, 0.0);
    // The maximum is the last index; for example, "a,b," gives 2.
    EXPECT_EQ(p.maximum, static_cast<double>(c.entries.size() - 1));
    EXPECT_EQ(p.value, c.value);
    EXPECT_EQ(p.targetValue.load(), c.value);
    EXPECT_EQ(p.initialValue, static_cast<double>(c.value));
    EXPECT_EQ(p.listText, c.text);
    EXPECT_EQ(p.units, "Units");
    EXPECT_EQ(p.taper, PluginParameter::taperLinear);
    EXPECT_FALSE(p.smoothingEnabled);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListParameter, ::testing::ValuesIn(kListCases), CaseLabel());

TEST(ListParameterLookup, EntryTextFindEntryAndRebuild)
{
    // "Left" appears twice, at indices 1 and 4, to check which one findEntry returns.
    PluginParameter p(8, "InputChannel", "Stereo,Left,Right,Swap,Left", "Stereo");
    EXPECT_EQ(p.entryText(3), "Swap");
    EXPECT_EQ(p.entryText(5), "");
    EXPECT_EQ(p.entryText(0xFFFFFFFFu), "");
    EXPECT_EQ(p.findEntry("Left"), 1) << "first match wins";
    EXPECT_EQ(p.findEntry("left"), -1);
    p.listEntries.pop_back();
    p.listEntries.push_back("Mid Side");
    // The entries are joined back with commas and no spaces.
    p.rebuildListText();
    EXPECT_EQ(p.listText, "Stereo,Left,Right,Swap,Mid Side");
}

// ---- value text ----

struct TextCase
{
    const char* label;
    int32_t variableType;
    uint32_t precision;
    const char* units;
    bool showUnits;
    float value;
    const char* expected;
};

const float kInf = std::numeric_limits<float>::infinity();

// Digits beyond the precision are cut off, not rounded: 10.559 gives 10.55 and 0.999 gives 0.99. A
// negative value too small to show loses its sign. Precision 0 keeps the point for floating types,
// integers show no point, and infinities appear without units.
const TextCase kTextCases[] = {
    {"default_units", PluginParameter::typeDouble, 2, "Units", true, 0.26f, "0.26 Units"},
    {"empty_units_keep_blank", PluginParameter::typeDouble, 2, "", true, 0.26f, "0.26 "},
    {"hertz", PluginParameter::typeDouble, 2, "Hz", true, 10.559f, "10.55 Hz"},
    {"truncated_not_rounded", PluginParameter::typeDouble, 2, "", false, 0.999f, "0.99"},
    {"negative_truncated", PluginParameter::typeDouble, 2, "", false, -1.239f, "-1.23"},
    {"rounded_at_sixth_decimal", PluginParameter::typeDouble, 7, "", false, 0.1234567f, "0.1234570"},
    {"below_precision_is_zero", PluginParameter::typeDouble, 2, "", false, -0.004f, "0.00"},
    {"precision_zero_float", PluginParameter::typeFloat, 0, "", false, 3.7f, "3."},
    {"integer_has_no_point", PluginParameter::typeInt, 2, "", false, 3.7f, "3"},
    {"integer_with_units", PluginParameter::typeInt, 0, "steps", true, 12.0f, "12 steps"},
    {"long_precision_pads_zeros", PluginParameter::typeDouble, 10, "", false, 1.5f, "1.5000000000"},
    {"large_value", PluginParameter::typeDouble, 2, "", false, 12345678.0f, "12345678.00"},
    {"infinity_unchanged", PluginParameter::typeDouble, 2, "dB", true, kInf, "inf"},
    {"minus_infinity_unchanged", PluginParameter::typeDouble, 2, "dB", true, -kInf, "-inf"},
};

class ValueText : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(ValueText, FormatsTheCurrentValue)
{
    const TextCase& c = GetParam();
    // The wide range holds every value in the table.
    PluginParameter p(1, "X", c.units, c.variableType, -1e9, 1e9, 0.0, PluginParameter::taperLinear,
                      c.precision);
    p.showUnits = c.showUnits;
    p.value = c.value;
    EXPECT_EQ(p.valueText(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Text, ValueText, ::testing::ValuesIn(kTextCases), CaseLabel());

TEST(ValueText, ListShowsTheEntryWithoutUnits)
{
    PluginParameter p(7, "GuitarType", "GUITAR,BASS,KEYS,VOICE", "GUITAR");
    // The value is truncated to an index: 2.9 picks KEYS. Indices past the last entry, and
    // negative ones, give empty text, while NaN gives the first entry.
    const std::pair<float, const char*> cases[] = {{1.0f, "BASS"}, {2.9f, "KEYS"}, {4.7f, ""},
                                                   {4.0f, ""},     {-1.0f, ""},    {std::nanf(""), "GUITAR"}};
    for (const auto& [value, expected] : cases)
    {
        p.value = value;
        EXPECT_EQ(p.valueText(), expected) << "value " << value;
    }
}

// ---- bound variables ----

struct BindCase
{
    const char* label;
    int32_t kind;
    float value;
    double expected; // what the bound variable reads afterwards
};

// Int binding truncates toward zero, turns NaN into 0 and saturates large values at 2147483647.
const BindCase kBindCases[] = {
    {"float", PluginParameter::bindFloat, 2.75f, 2.75},
    {"double", PluginParameter::bindDouble, 0.26f, static_cast<double>(0.26f)},
    {"int_truncates", PluginParameter::bindInt, 2.75f, 2.0},
    {"int_truncates_toward_zero", PluginParameter::bindInt, -2.75f, -2.0},
    {"int_nan_is_zero", PluginParameter::bindInt, std::nanf(""), 0.0},
    {"int_saturates", PluginParameter::bindInt, 1e12f, 2147483647.0},
};

class BindVariable : public ::testing::TestWithParam<BindCase>
{
};

TEST_P(BindVariable, WritesTheCurrentValueAtOnce)
{
    const BindCase& c = GetParam();
    PluginParameter p;
    p.value = c.value;
    float f = -1.0f;
    double d = -1.0;
    int32_t i = -1;
    void* target = c.kind == PluginParameter::bindFloat    ? static_cast<void*>(&f)
                   : c.kind == PluginParameter::bindDouble ? static_cast<void*>(&d)
                                                           : static_cast<void*>(&i);
    // Binding writes the current value into the variable at once, with no separate write call.
    p.bindVariable(target, c.kind);
    EXPECT_EQ(p.boundType, c.kind);
    const double read = c.kind == PluginParameter::bindFloat    ? f
                        : c.kind == PluginParameter::bindDouble ? d
                                                                : i;
    EXPECT_EQ(read, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BindVariable, ::testing::ValuesIn(kBindCases), CaseLabel());

TEST(BindVariable, OtherKindsBindNothing)
{
    PluginParameter p;
    double d = -1.0;
    // Kind 5 is stored as the bound type, but the variable is not touched and a later write
    // reports false.
    p.bindVariable(&d, 5);
    EXPECT_EQ(p.boundType, 5);
    EXPECT_EQ(d, -1.0);
    EXPECT_FALSE(p.writeBoundVariable());
}

TEST(BindVariable, UnsignedComesFirstAndTruncates)
{
    PluginParameter p;
    p.value = 3.9f;
    uint32_t u = 0;
    double d = 0.0;
    p.bindVariable(&d, PluginParameter::bindDouble);
    // The unsigned pointer is set directly, after the double was bound and written with 3.9.
    p.boundUnsigned = &u;
    p.value = 7.9f;
    // A write goes to the unsigned variable only, so 7.9 becomes 7 and the double keeps 3.9.
    EXPECT_TRUE(p.writeBoundVariable());
    EXPECT_EQ(u, 7u);
    EXPECT_EQ(d, static_cast<double>(3.9f)) << "only the first bound variable is written";
}

// ---- stores and attributes ----

TEST(SetFromNormalized, RespectsSmoothingOnlyForFloatingTypes)
{
    PluginParameter smoothed(1, "S", "", PluginParameter::typeDouble, 0.0, 10.0, 2.0,
                             PluginParameter::taperLinear, 2);
    smoothed.smoothingEnabled = true;
    // The return value is the converted value, 5 on the 0..10 range, whatever was stored.
    EXPECT_EQ(smoothed.setFromNormalized(0.5, true, false), 5.0);
    EXPECT_EQ(smoothed.value, 2.0f) << "a smoothed parameter only moves its target";
    EXPECT_EQ(smoothed.targetValue.load(), 5.0f);

    // The third argument bypasses smoothing: the value becomes 8 while the earlier target 5 stays.
    EXPECT_EQ(smoothed.setFromNormalized(0.8, true, true), 8.0);
    EXPECT_EQ(smoothed.value, 8.0f) << "ignoring smoothing stores at once";
    EXPECT_EQ(smoothed.targetValue.load(), 5.0f);

    PluginParameter list(2, "L", "a,b,c", "a");
    list.smoothingEnabled = true;
    list.setFromNormalized(1.0, true, false);
    // Normalized 1.0 on the list "a,b,c" is index 2, stored at once even with smoothing switched
    // on.
    EXPECT_EQ(list.value, 2.0f) << "integer-like types never smooth";
}

TEST(SetAttribute, KeepsTheFirstValuePerCode)
{
    PluginParameter p;
    // The return value is the number of attributes held. A second attribute with code 6 leaves the
    // count at 1 and keeps the first value.
    EXPECT_EQ(p.setAttribute(ParameterAttribute::makeUnsigned(6, 0x80000000u)), 1u);
    EXPECT_EQ(p.setAttribute(ParameterAttribute::makeUnsigned(6, 0x30000000u)), 1u);
    EXPECT_EQ(p.setAttribute(ParameterAttribute::makeFloat(2, 0.5f)), 2u);
    EXPECT_EQ(p.attributes.at(6).value.asUnsigned, 0x80000000u);
    EXPECT_EQ(p.attributes.at(2).value.asFloat, 0.5f);
}

} // namespace
