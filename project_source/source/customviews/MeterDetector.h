#pragma once

#include <cstdint>

namespace VSTGUI
{

// The level follower behind a meter: a one-pole envelope with separate attack and release
// coefficients, stepped once per meter redraw. Works in single precision throughout so a meter
// shows the same figures on every platform.
class MeterDetector
{
public:
    enum DetectMode : int32_t
    {
        kPeak = 0,
        kMeanSquare = 1,
        kRootMeanSquare = 2
    };

    // Coefficients for `updateRate` steps per second. With `analogTimeConstant` the times are
    // measured to 36.7 % of the step (an analog meter's time constant), otherwise to 1 %.
    // Clears the envelope.
    void initialize(float updateRate, float attackTimeMs, float releaseTimeMs, bool analogTimeConstant,
                    int32_t detectMode, bool logOutput);

    // One step with the input level `x`; answers the envelope (0...1), or with `logOutput` its
    // level from -60 dB to 0 dB mapped onto 0...1.
    float process(float x);

    float attackCoefficient = 0.0f;
    float releaseCoefficient = 0.0f;
    float attackTimeMs = 0.0f;
    float releaseTimeMs = 0.0f;
    float updateRate = 44100.0f;
    float envelope = 0.0f;
    float heldMaximum = -1.0f;
    bool analogTimeConstant = false;
    bool logOutput = false;
    int32_t detectMode = kPeak;
    bool holdMaximum = false;
};

} // namespace VSTGUI
