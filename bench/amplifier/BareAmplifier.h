#pragma once

// A bare transcription of the two amplifier chains: its own biquad and stage code, the network
// formulas written out once more, and one tight loop over a buffer. No kernel, no virtual calls, no
// parameter machinery. The benchmark measures the processing core against it and the tests hold the
// core to it bit for bit, so every product and sum here keeps the grouping of the circuit formulas.

#include "TubeCurves.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace bare
{

struct Biquad
{
    double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 2.0, a2 = 1.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    void design(double n2, double n1, double n0, double d2, double d1, double d0, double fs)
    {
        const double k = 2.0 * fs;
        const double kk = k * k;
        const double r = 1.0 / (d2 * kk + d1 * k + d0);
        b0 = r * (n2 * kk + n1 * k + n0);
        b1 = r * (2.0 * n0 - 2.0 * n2 * kk);
        b2 = r * (n2 * kk - n1 * k + n0);
        a1 = r * (2.0 * d0 - 2.0 * d2 * kk);
        a2 = r * (d2 * kk - d1 * k + d0);
    }

    double run(double x)
    {
        double y = ((b1 * x1 + b0 * x) + b2 * x2) - a1 * y1 - a2 * y2;
        if (y >= -1e-37 && y <= 1e-37)
        {
            y = 0.0;
        }
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

inline double stage(const TubeCurve& t, double x)
{
    const double position = 50.0 * x + 50.0;
    if (!(position > -1.0))
    {
        return t[0] + (t[1] - t[0]) / 0.02 * (x + 1.0);
    }
    if (position >= 100.0)
    {
        return t[100] + (t[100] - t[99]) / 0.02 * (x - 1.0);
    }
    const int i = static_cast<int>(position);
    return t[i] + (t[i + 1] - t[i]) * 50.0 * ((x + 1.0) - 0.02 * i);
}

// Control values as the core sees them: every value has passed through a float.
struct Settings
{
    double trim = static_cast<float>(1.0);
    double gain = static_cast<float>(0.05);
    double tone = static_cast<float>(0.5);
    double volume = static_cast<float>(0.26);
    double trimR = static_cast<float>(1.0);
    double gainR = static_cast<float>(0.05);
    double toneR = static_cast<float>(0.5);
    double volumeR = static_cast<float>(0.26);
    double push1 = 1.0, push2 = 1.0, push3 = 1.0, push4 = 1.0;
    bool bass = false;
    bool mono = false;
};

struct Chain
{
    Biquad input, coupling1, coupling2, coupling3, tone, output;
    double trim = 0.0, gain = 0.0, volume = 0.0;
};

// Two chains, designed at construction; the members are open so a test can set up unusual states.
struct Amplifier
{
    Amplifier(const Settings& s, std::uint32_t sampleRate) : settings(s)
    {
        const double fs = sampleRate;
        const double c = s.bass ? 2.0 : 1.0;
        const double ci = 1e-6 * c, cc = 1e-7 * c;
        const double hiC = 1.05 * cc, loC = 0.95 * cc;

        left.input.design(0, 1575000.0 * ci, 1000.0, 0, 2559375.0 * ci, 3125.0, fs);
        right.input.design(0, 1425000.0 * ci, 1000.0, 0, 2315625.0 * ci, 3125.0, fs);

        left.coupling1.design(1.01e10 * hiC * loC, 0, 0, 1.111e10 * hiC * loC,
                              101000.0 * hiC + 211000.0 * loC, 1.0, fs);
        right.coupling1.design(1.01e10 * loC * hiC, 0, 0, 1.111e10 * loC * hiC,
                               101000.0 * loC + 211000.0 * hiC, 1.0, fs);

        left.coupling2.design(0, 0.009 * c, 0, 0, 0.0099 * c, 1.0, fs);
        left.coupling3.design(0, 0.011 * c, 0, 0, 0.0121 * c, 1.0, fs);
        right.coupling2.design(0, 0.011 * c, 0, 0, 0.0121 * c, 1.0, fs);
        right.coupling3.design(0, 0.009 * c, 0, 0, 0.0099 * c, 1.0, fs);

        setTone(s.tone, s.toneR, sampleRate);

        left.output.design(1e10 * hiC * loC, 0, 0, 1e10 * hiC * loC, 100000.0 * (2.0 * hiC + loC), 1.0, fs);
        right.output.design(1e10 * loC * hiC, 0, 0, 1e10 * loC * hiC, 100000.0 * (2.0 * loC + hiC), 1.0, fs);

        left.trim = s.trim;
        left.gain = s.gain;
        left.volume = s.volume;
        right.trim = s.trimR;
        right.gain = s.gainR;
        right.volume = s.volumeR;
    }

    // Re-designs both tone networks for new Tone values; the histories carry on.
    void setTone(double tone, double toneR, std::uint32_t sampleRate)
    {
        const double fs = sampleRate;
        const double ct = 1e-9 * (settings.bass ? 2.0 : 1.0);
        const double hiT = 1.05 * ct, loT = 0.95 * ct;
        designTone(left.tone, loT, hiT, tone, fs);
        designTone(right.tone, hiT, loT, toneR, fs);
        settings.tone = tone;
        settings.toneR = toneR;
    }

    // Stereo in, stereo out, power on.
    void process(const float* inL, const float* inR, float* outL, float* outR, std::size_t frames)
    {
        for (std::size_t n = 0; n < frames; ++n)
        {
            const float l = run(left, squelch(inL[n]));
            outL[n] = l;
            outR[n] = settings.mono ? l : run(right, squelch(inR[n]));
        }
    }

    static void designTone(Biquad& f, double ca, double cb, double t, double fs)
    {
        f.design(1e11 * ca * cb, 1000000.0 * t * ca + 100000.0 * (ca + cb), 1.0, 1.01e11 * ca * cb,
                 1001000.0 * ca + 100000.0 * (ca + cb) + 1000.0 * cb, 1.0, fs);
    }

    static double squelch(float sample)
    {
        const double x = sample;
        return (std::fabs(x) < 1e-12 || !std::isfinite(x)) ? 0.0 : x;
    }

    float run(Chain& ch, double x) const
    {
        const Settings& s = settings;
        double y = ch.input.run(x);
        y = stage(TubeCurveA, y * (ch.trim * 1.43) * s.push1);
        y = ch.coupling1.run(y);
        y = stage(TubeCurveB, y * (ch.gain * 2.0) * s.push2);
        y = ch.coupling2.run(y);
        y = stage(TubeCurveB, y * 1.43 * s.push3);
        y = ch.coupling3.run(y);
        y = stage(TubeCurveA, y * 1.43 * s.push4);
        y = ch.tone.run(y);
        y = ch.output.run(y * 1.136);
        return static_cast<float>(y * (ch.volume * 1.13));
    }

    Settings settings;
    Chain left;
    Chain right;
};

} // namespace bare
