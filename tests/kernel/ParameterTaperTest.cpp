// Tapers: the mapping between actual values and the normalized range 0..1.

#include "pluginkernel/PluginParameter.h"
#include "pluginkernel/TaperConstants.h"

#include "CaseLabel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// Tests the conversions between normalized 0..1 and actual values for the linear, log, anti-log
// and volt/octave tapers, plus an unknown taper code. makeTapered builds a double parameter whose
// initial value is its minimum. Table-driven cases check plainFromNormalized without storing
// anything, setFromNormalized followed by normalizedValue as a round trip, and the edge values of
// normalizedValue. A tolerance of 0 in a table demands an exact result.
PluginParameter makeTapered(int32_t taper, double minimum, double maximum)
{
    return PluginParameter(1, "T", "", PluginParameter::typeDouble, minimum, maximum, minimum, taper, 2);
}

TEST(TaperConstants, MatchTheirDefinitions)
{
    EXPECT_DOUBLE_EQ(x0, 0.003981071705534973);
    EXPECT_DOUBLE_EQ(k1, 1.0039969839853866);
    EXPECT_DOUBLE_EQ(k2, 0.0007189687619970018);
    EXPECT_DOUBLE_EQ(k3, 0.9992815477827042);
    // k3 is checked against its formula from k2 and x0, not only against a literal.
    EXPECT_DOUBLE_EQ(k3, 1.0 / (k2 - (5.0 / 12.0) * std::log10(x0)));
}

struct PlainCase
{
    const char* label;
    int32_t taper;
    bool applyTaper;
    double minimum, maximum, normalized, expected, tolerance;
};

// Linear values are not clamped: 1.5 over 10..20 gives 25. Log and anti-log clamp: -0.2 gives the
// minimum 2.0 and 3.0 gives the maximum 4.0. Volt/octave at one half gives 0.02 · (2 / 0.02)^0.5 =
// 0.2. The unknown code 7 gives 0.
const PlainCase kPlainCases[] = {
    {"linear_quarter", PluginParameter::taperLinear, true, 10.0, 20.0, 0.25, 12.5, 0.0},
    {"linear_not_clamped", PluginParameter::taperLinear, true, 10.0, 20.0, 1.5, 25.0, 0.0},
    {"log_half", PluginParameter::taperLog, true, 0.0, 1.0, 0.5, 0.8754, 5e-5},
    {"log_quarter", PluginParameter::taperLog, true, 0.0, 1.0, 0.25, 0.7515, 5e-5},
    {"log_below_range", PluginParameter::taperLog, true, 2.0, 4.0, -0.2, 2.0, 0.0},
    {"log_top", PluginParameter::taperLog, true, 2.0, 4.0, 1.0, 4.0, 0.0},
    {"log_without_taper", PluginParameter::taperLog, false, 0.0, 1.0, 0.5, 0.5, 0.0},
    {"antilog_half", PluginParameter::taperAntiLog, true, 0.0, 1.0, 0.5, 0.1246, 5e-5},
    {"antilog_three_quarters", PluginParameter::taperAntiLog, true, 0.0, 1.0, 0.75, 0.2485, 5e-5},
    {"antilog_bottom", PluginParameter::taperAntiLog, true, 2.0, 4.0, 0.0, 2.0, 0.0},
    {"antilog_above_range", PluginParameter::taperAntiLog, true, 2.0, 4.0, 3.0, 4.0, 0.0},
    {"voltoctave_half", PluginParameter::taperVoltOctave, true, 0.02, 2.0, 0.5, 0.2, 1e-12},
    {"voltoctave_zero_is_minimum", PluginParameter::taperVoltOctave, true, 0.02, 2.0, 0.0, 0.02, 0.0},
    {"voltoctave_top", PluginParameter::taperVoltOctave, true, 0.02, 2.0, 1.0, 2.0, 1e-12},
    {"unknown_taper", 7, true, 1.0, 2.0, 0.5, 0.0, 0.0},
};

class PlainFromNormalized : public ::testing::TestWithParam<PlainCase>
{
};

TEST_P(PlainFromNormalized, GivesTheTaperedActualValue)
{
    const PlainCase& c = GetParam();
    const PluginParameter p = makeTapered(c.taper, c.minimum, c.maximum);
    EXPECT_NEAR(p.plainFromNormalized(c.normalized, c.applyTaper), c.expected, c.tolerance);
    // The value must still be the minimum that makeTapered set, which shows the call stored
    // nothing.
    EXPECT_EQ(p.value, static_cast<float>(c.minimum)) << "plainFromNormalized must store nothing";
}

INSTANTIATE_TEST_SUITE_P(Tapers, PlainFromNormalized, ::testing::ValuesIn(kPlainCases), CaseLabel());

struct RoundTripCase
{
    const char* label;
    int32_t taper;
    double minimum, maximum, normalized, expectedBack, tolerance;
};

// A normalized value taken to the actual value (stored as float) and back. Tapers 1 and 2 are
// close to, but not exactly, inverses of each other.
const RoundTripCase kRoundTrips[] = {
    {"linear", PluginParameter::taperLinear, 0.0, 4.0, 0.3, 0.3, 1e-7},
    {"log", PluginParameter::taperLog, 0.0, 1.0, 0.5, 0.50024, 1e-5},
    {"antilog", PluginParameter::taperAntiLog, 0.0, 1.0, 0.5, 0.49976, 1e-5},
    {"voltoctave", PluginParameter::taperVoltOctave, 0.02, 2.0, 0.5, 0.5, 1e-6},
    {"log_bottom", PluginParameter::taperLog, 0.0, 1.0, 0.0, 0.0, 0.0},
    {"antilog_top", PluginParameter::taperAntiLog, 0.0, 1.0, 1.0, 1.0, 0.0},
};

class TaperRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(TaperRoundTrip, ComesBackNearTheStart)
{
    const RoundTripCase& c = GetParam();
    PluginParameter p = makeTapered(c.taper, c.minimum, c.maximum);
    // Smoothing is off by default, so the converted value is stored at once before it is read
    // back.
    p.setFromNormalized(c.normalized, true, false);
    EXPECT_NEAR(p.normalizedValue(true), c.expectedBack, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Tapers, TaperRoundTrip, ::testing::ValuesIn(kRoundTrips), CaseLabel());

TEST(NormalizedValue, SpecialCases)
{
    PluginParameter voltOctaveFromZero = makeTapered(PluginParameter::taperVoltOctave, 0.0, 2.0);
    voltOctaveFromZero.value = 1.25f;
    // With a minimum of 0, volt/octave returns the stored actual value unchanged instead of a
    // normalized one.
    EXPECT_EQ(voltOctaveFromZero.normalizedValue(true), 1.25) << "minimum 0 gives the actual value";

    PluginParameter unknown = makeTapered(9, 0.0, 2.0);
    unknown.value = 1.0f;
    // The unknown code gives 0 with the taper applied. Without the taper, the plain linear map
    // gives (1 - 0) / 2 = 0.5.
    EXPECT_EQ(unknown.normalizedValue(true), 0.0);
    EXPECT_EQ(unknown.normalizedValue(false), 0.5) << "without taper the code is not consulted";

    PluginParameter log = makeTapered(PluginParameter::taperLog, 1.0, 3.0);
    log.value = 0.5f;
    // Log clamps on both sides, to 0 below the range and 1 above it. The linear map gives (3.5 -
    // 1) / 2 = 1.25 with no clamp.
    EXPECT_EQ(log.normalizedValue(true), 0.0);
    log.value = 3.5f;
    EXPECT_EQ(log.normalizedValue(true), 1.0);
    EXPECT_EQ(log.normalizedValue(false), 1.25) << "the linear map is not clamped";
}

} // namespace
