// The meter's level follower: the figures of one step in single precision per detector mode and
// time constant, the decibel output, holding the maximum, and input that is not a level.
#include "customviews/MeterDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

using namespace VSTGUI;

namespace
{

constexpr float kAnalog = -1002.3934f; // 1000 × ln(0.367)
constexpr float kDigital = -4605.17f;  // 1000 × ln(0.01)

MeterDetector makeDetector(int32_t mode, bool analog, bool decibels, float attackMs = 10.f,
                           float releaseMs = 500.f)
{
    MeterDetector d;
    d.initialize(20.f, attackMs, releaseMs, analog, mode, decibels);
    return d;
}

} // namespace

TEST(MeterDetector, StartsSilentWithItsDocumentedSettings)
{
    MeterDetector fresh;
    EXPECT_EQ(fresh.updateRate, 44100.f);
    EXPECT_EQ(fresh.heldMaximum, -1.f);
    EXPECT_EQ(fresh.envelope, 0.f);
    EXPECT_EQ(fresh.detectMode, MeterDetector::kPeak);

    const MeterDetector d = makeDetector(MeterDetector::kPeak, true, false);
    EXPECT_EQ(d.attackCoefficient, std::exp(kAnalog / 200.f));
    EXPECT_EQ(d.releaseCoefficient, std::exp(kAnalog / 10000.f));
    EXPECT_EQ(d.envelope, 0.f);
}

TEST(MeterDetector, OneStepPerModeAndTimeConstant)
{
    struct Case
    {
        const char* what;
        int32_t mode;
        bool analog;
        float envelope;
        float input;
        float expected;
    };
    const float attackAnalog = std::exp(kAnalog / 200.f);
    const float releaseAnalog = std::exp(kAnalog / 10000.f);
    const float attackDigital = std::exp(kDigital / 200.f);
    const Case cases[] = {
        {"peak rise, analog", MeterDetector::kPeak, true, 0.f, 1.f, 1.f - attackAnalog},
        {"peak rise of a negative sample", MeterDetector::kPeak, true, 0.f, -1.f, 1.f - attackAnalog},
        {"peak fall, analog", MeterDetector::kPeak, true, 1.f, 0.f, releaseAnalog},
        {"peak rise, digital", MeterDetector::kPeak, false, 0.f, 1.f, 1.f - attackDigital},
        {"mean square rise", MeterDetector::kMeanSquare, true, 0.f, 0.5f, attackAnalog * -0.25f + 0.25f},
        // The envelope holds the mean square; the reading is its root.
        {"root mean square, linear output", MeterDetector::kRootMeanSquare, true, 0.f, 0.5f,
         std::sqrt(attackAnalog * -0.25f + 0.25f)},
        {"rise above full scale is clamped", MeterDetector::kPeak, false, 0.f, 7.f, 1.f},
    };
    for (const Case& c : cases)
    {
        MeterDetector d = makeDetector(c.mode, c.analog, false);
        d.envelope = c.envelope;
        EXPECT_FLOAT_EQ(d.process(c.input), c.expected) << c.what;
    }
    // The documented figure: attack 10 ms at 20 steps per second to 36.7 %.
    MeterDetector d = makeDetector(MeterDetector::kPeak, true, false);
    EXPECT_NEAR(d.process(1.f), 0.9933f, 5e-5);
}

TEST(MeterDetector, DecibelOutputMapsMinus60To0DecibelsOntoTheUnitRange)
{
    struct Case
    {
        int32_t mode;
        float input;
        float expected;
    };
    const Case cases[] = {
        {MeterDetector::kPeak, 1.f, 1.f},
        {MeterDetector::kPeak, 0.1f, 40.f / 60.f},
        {MeterDetector::kPeak, 0.001f, 0.f},
        {MeterDetector::kPeak, 0.0001f, 0.f},
        {MeterDetector::kPeak, 0.f, 0.f},
        // The square root of the mean square: back to the level of a constant input.
        {MeterDetector::kRootMeanSquare, 0.1f, 40.f / 60.f},
        {MeterDetector::kMeanSquare, 0.1f, 20.f / 60.f},
    };
    for (const Case& c : cases)
    {
        MeterDetector d = makeDetector(c.mode, true, true);
        // Follow at once, so one step shows the mapping alone.
        d.attackCoefficient = 0.f;
        d.releaseCoefficient = 0.f;
        EXPECT_NEAR(d.process(c.input), c.expected, 1e-6) << "mode " << c.mode << " input " << c.input;
    }
}

TEST(MeterDetector, HoldsTheLargestEnvelopeWhenAsked)
{
    MeterDetector d = makeDetector(MeterDetector::kPeak, true, false);
    d.holdMaximum = true;
    d.attackCoefficient = 0.f;
    d.releaseCoefficient = 0.f;
    EXPECT_FLOAT_EQ(d.process(0.8f), 0.8f);
    EXPECT_FLOAT_EQ(d.process(0.2f), 0.8f);
    EXPECT_FLOAT_EQ(d.heldMaximum, 0.8f);
    EXPECT_FLOAT_EQ(d.process(0.9f), 0.9f);
}

TEST(MeterDetector, ZeroTimesAndInputsThatAreNotLevelsKeepTheEnvelopeANumber)
{
    // Zero times or rate would divide by zero: such a detector follows its input at once.
    for (auto [rate, attack, release] :
         {std::tuple{20.f, 0.f, 0.f}, std::tuple{0.f, 10.f, 500.f}, std::tuple{20.f, -5.f, -5.f}})
    {
        MeterDetector d;
        d.initialize(rate, attack, release, true, MeterDetector::kPeak, false);
        EXPECT_EQ(d.attackCoefficient, 0.f);
        EXPECT_EQ(d.releaseCoefficient, 0.f);
        EXPECT_FLOAT_EQ(d.process(0.4f), 0.4f);
    }

    MeterDetector d = makeDetector(MeterDetector::kRootMeanSquare, true, true);
    d.process(0.5f);
    EXPECT_TRUE(std::isfinite(d.process(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_TRUE(std::isfinite(d.envelope));
    EXPECT_FLOAT_EQ(d.process(std::numeric_limits<float>::infinity()), 1.f);
    EXPECT_FLOAT_EQ(d.envelope, 1.f);
}
