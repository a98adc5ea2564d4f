#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A plucked string by the Karplus-Strong method: a burst of noise circulating in a delay line one
// period long, averaged with its neighbour on every pass so that the highs die first.
class KarplusStrong
{
public:
    KarplusStrong(double sampleRate, uint32_t seed);

    // Adds a note of `frequency` Hz starting at frame `start` and ringing for `frames` frames,
    // at peak level `level`, into `out`.
    void pluck(std::vector<float>& out, size_t start, size_t frames, double frequency, float level);

private:
    float noise();

    double rate;
    uint32_t state;
};
