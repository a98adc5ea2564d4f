/*
 * Synthesizes plucked notes: each pluck fills a fresh delay line with seeded noise, then mixes it
 * into a buffer while smoothing and decaying it. The noise state carries over from one pluck to
 * the next.
 */
#include "KarplusStrong.h"

#include <algorithm>
#include <cmath>

// A zero seed would keep xorshift at zero forever, so it becomes 1.
KarplusStrong::KarplusStrong(double sampleRate, uint32_t seed) : rate(sampleRate), state(seed ? seed : 1) {}

float KarplusStrong::noise()
{
    // xorshift32: the same phrase on every machine.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

void KarplusStrong::pluck(std::vector<float>& out, size_t start, size_t frames, double frequency, float level)
{
    // 48000 / 82.41 rounds to a 582-sample period.
    const auto period = static_cast<size_t>(std::max(2.0, std::round(rate / frequency)));
    std::vector<float> line(period);
    for (float& v : line)
        v = noise() * level;

    const size_t end = std::min(out.size(), start + frames);
    size_t index = 0;
    for (size_t i = start; i < end; ++i)
    {
        const size_t next = (index + 1) % period;
        const float sample = line[index];
        out[i] += sample;
        line[index] = 0.996f * 0.5f * (sample + line[next]);
        index = next;
    }
}
