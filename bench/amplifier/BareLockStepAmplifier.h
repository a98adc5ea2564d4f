#pragma once

// The bare two-chain loop of BareAmplifier.h with both chains in lock-step: the same designs, the
// same formulas in the same grouping, but every network and stage of the left and right chain taken
// side by side as the two lanes of LanePair. It shows what the lane type gives in a tight loop and
// is held to the sequential loop bit for bit.

#include "BareAmplifier.h"
#include "LanePair.h"

#include <cstddef>
#include <cstdint>

namespace bare
{

struct BiquadLanes
{
    LanePair b0, b1, b2, a1, a2;
    LanePair x1, x2, y1, y2;

    BiquadLanes(const Biquad& l, const Biquad& r)
        : b0(l.b0, r.b0), b1(l.b1, r.b1), b2(l.b2, r.b2), a1(l.a1, r.a1), a2(l.a2, r.a2), x1(l.x1, r.x1),
          x2(l.x2, r.x2), y1(l.y1, r.y1), y2(l.y2, r.y2)
    {
    }

    LanePair run(LanePair x)
    {
        LanePair y = ((b1 * x1 + b0 * x) + b2 * x2) - a1 * y1 - a2 * y2;
        if (y.anyInside(LanePair(-1e-37), LanePair(1e-37)))
            y = y.flushedInside(LanePair(-1e-37), LanePair(1e-37));
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Both lanes through stage(): while both inputs lie inside -1 ... +1 the lanes share every
// operation but the table reads.
inline LanePair stages(const TubeCurve& t, LanePair x)
{
    const LanePair position = LanePair(50.0) * x + LanePair(50.0);
    if (!position.allBetween(LanePair(-1.0), LanePair(100.0)))
        return LanePair(stage(t, x.left()), stage(t, x.right()));
    std::int32_t il = 0;
    std::int32_t ir = 0;
    position.truncated(il, ir);
    const auto l = static_cast<std::size_t>(il);
    const auto r = static_cast<std::size_t>(ir);
    const LanePair here(t[l], t[r]);
    const LanePair next(t[l + 1], t[r + 1]);
    const LanePair index(static_cast<double>(il), static_cast<double>(ir));
    return here + (next - here) * LanePair(50.0) * ((x + LanePair(1.0)) - LanePair(0.02) * index);
}

// Stereo in, stereo out, power on, both chains running (no mono output).
struct LockStepAmplifier
{
    LockStepAmplifier(const Settings& s, std::uint32_t sampleRate)
        : LockStepAmplifier(Amplifier(s, sampleRate))
    {
    }

    explicit LockStepAmplifier(const Amplifier& a)
        : settings(a.settings), input(a.left.input, a.right.input),
          coupling1(a.left.coupling1, a.right.coupling1), coupling2(a.left.coupling2, a.right.coupling2),
          coupling3(a.left.coupling3, a.right.coupling3), tone(a.left.tone, a.right.tone),
          output(a.left.output, a.right.output), trim(a.left.trim * 1.43, a.right.trim * 1.43),
          gain(a.left.gain * 2.0, a.right.gain * 2.0), volume(a.left.volume * 1.13, a.right.volume * 1.13)
    {
    }

    void process(const float* inL, const float* inR, float* outL, float* outR, std::size_t frames)
    {
        const Settings& s = settings;
        for (std::size_t n = 0; n < frames; ++n)
        {
            LanePair y = input.run(LanePair(Amplifier::squelch(inL[n]), Amplifier::squelch(inR[n])));
            y = stages(TubeCurveA, y * trim * LanePair(s.push1));
            y = coupling1.run(y);
            y = stages(TubeCurveB, y * gain * LanePair(s.push2));
            y = coupling2.run(y);
            y = stages(TubeCurveB, y * LanePair(1.43) * LanePair(s.push3));
            y = coupling3.run(y);
            y = stages(TubeCurveA, y * LanePair(1.43) * LanePair(s.push4));
            y = tone.run(y);
            y = output.run(y * LanePair(1.136));
            y = y * volume;
            outL[n] = static_cast<float>(y.left());
            outR[n] = static_cast<float>(y.right());
        }
    }

    Settings settings;
    BiquadLanes input, coupling1, coupling2, coupling3, tone, output;
    LanePair trim, gain, volume;
};

} // namespace bare
