#pragma once

#include <cstdint>

// One block of a buffer in block mode. The sample pointers are those of the whole buffer; the
// block covers frames blockStart .. blockStart + blockSize - 1 of every channel.
struct BlockContext
{
    float** inputs = nullptr;
    float** outputs = nullptr;
    float** auxInputs = nullptr;
    float** auxOutputs = nullptr;

    uint32_t numInputChannels = 0;
    uint32_t numOutputChannels = 0;
    uint32_t numAuxInputChannels = 0;
    uint32_t numAuxOutputChannels = 0;

    uint32_t blockIndex = 0; // index of the block within the buffer
    uint32_t blockSize = 0;  // frames in this block
    uint32_t blockStart = 0; // index of the block's first frame within the buffer

    // Copied from the buffer's HostTimeInfo (zero when the buffer has none).
    double absoluteTimeSeconds = 0.0;
    double beatsPerMinute = 0.0;
    double timeSigNumerator = 0.0;
    uint32_t timeSigDenominator = 0;
};
