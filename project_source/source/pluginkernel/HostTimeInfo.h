#pragma once

#include <cstdint>

// Transport information for one host buffer. The frame driver advances samplePosition and
// absoluteTimeSeconds by one sample after every frame, so a core reading it in processFrame sees
// the position of the current frame.
struct HostTimeInfo
{
    uint64_t samplePosition = 0;      // project position of the buffer's first sample
    double absoluteTimeSeconds = 0.0; // samplePosition / sample rate
    double beatsPerMinute = 0.0;
    float timeSigNumerator = 0.0f;
    uint32_t timeSigDenominator = 0;
    bool sampleAccurateAutomation = false; // copy of the description's switch
};
