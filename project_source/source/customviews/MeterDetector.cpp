#include "customviews/MeterDetector.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

namespace
{
// 1000 × ln(0.367) and 1000 × ln(0.01): the time constant of an analog meter (to 36.7 %) and
// the digital one (to 1 %), in milliseconds.
constexpr float kAnalogTimeConstant = -1002.3934f;
constexpr float kDigitalTimeConstant = -4605.17f;
constexpr float kSmallestNormal = 1.175494351e-38f;

float coefficientFor(float timeConstant, float timeMs, float rate)
{
    const float steps = timeMs * rate;
    // A zero or negative time (or rate) follows the input at once instead of dividing by zero.
    if (!(steps > 0.0f))
        return 0.0f;
    return std::exp(timeConstant / steps);
}
} // namespace

void MeterDetector::initialize(float rate, float attackMs, float releaseMs, bool analog, int32_t mode,
                               bool decibels)
{
    detectMode = mode;
    updateRate = rate;
    logOutput = decibels;
    attackTimeMs = attackMs;
    analogTimeConstant = analog;
    releaseTimeMs = releaseMs;
    envelope = 0.0f;

    const float timeConstant = analogTimeConstant ? kAnalogTimeConstant : kDigitalTimeConstant;
    attackCoefficient = coefficientFor(timeConstant, attackTimeMs, updateRate);
    releaseCoefficient = coefficientFor(timeConstant, releaseTimeMs, updateRate);
    envelope = 0.0f;
}

float MeterDetector::process(float x)
{
    x = std::fabs(x);
    // Not a level: treat it as silence, so the envelope never turns into NaN for good.
    if (std::isnan(x))
        x = 0.0f;
    if (detectMode == kMeanSquare || detectMode == kRootMeanSquare)
        x = x * x;

    const float c = x > envelope ? attackCoefficient : releaseCoefficient;
    float y = c * (envelope - x) + x;
    // Only an infinite input gets here as NaN (infinity minus infinity): full scale.
    if (std::isnan(y))
        y = 1.0f;

    if (y != 0.0f && std::fabs(y) < kSmallestNormal)
        y = 0.0f;
    y = std::clamp(y, 0.0f, 1.0f);

    if (!holdMaximum)
        envelope = y;
    else if (y > heldMaximum)
    {
        heldMaximum = y;
        envelope = y;
    }

    if (detectMode == kRootMeanSquare)
        y = std::sqrt(y);

    // In root-mean-square mode the envelope holds the mean square; a linear reading is its root,
    // like the decibel reading below, so the mode shows the level it is named after.
    if (!logOutput)
        return detectMode == kRootMeanSquare ? std::sqrt(envelope) : envelope;
    if (!(y > 0.0f))
        return 0.0f;
    return (std::max(-60.0f, 20.0f * std::log10(y)) + 60.0f) * 0.016666668f;
}

} // namespace VSTGUI
