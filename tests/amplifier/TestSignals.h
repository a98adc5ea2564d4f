#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

using Channels = std::vector<std::vector<float>>;

inline std::vector<float> sine(double hz, double amplitude, std::size_t frames, double sampleRate = 48000.0)
{
    std::vector<float> s(frames);
    for (std::size_t n = 0; n < frames; ++n)
        s[n] = static_cast<float>(
            amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(n) / sampleRate));
    return s;
}

// A 1 kHz sine, then a short loud burst of deterministic noise that drives every stage past its
// table, then silence so the networks decay into their flush bands. A few awkward samples (NaN, a
// float denormal, a value below the input squelch, negative zero) sit in the sine part.
inline std::vector<float> goldenInput(std::size_t sineFrames = 4800, std::size_t burstFrames = 480,
                                      std::size_t silentFrames = 4800)
{
    std::vector<float> s = sine(1000.0, 0.5, sineFrames);
    s[100] = std::numeric_limits<float>::quiet_NaN();
    s[101] = 1e-40f;
    s[102] = 5e-13f;
    s[103] = -0.0f;
    std::uint32_t state = 12345u;
    for (std::size_t n = 0; n < burstFrames; ++n)
    {
        state = state * 1664525u + 1013904223u;
        const double noise = static_cast<double>(state >> 8) / 16777216.0 * 2.0 - 1.0;
        s.push_back(static_cast<float>(3.0 * noise));
    }
    s.resize(s.size() + silentFrames, 0.0f);
    return s;
}
