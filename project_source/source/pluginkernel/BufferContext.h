#pragma once

#include "pluginkernel/ChannelLayout.h"

#include <cstdint>

struct HostTimeInfo;
class IMidiEventQueue;

// One host buffer as the host shell hands it to PluginBase::processBuffer. Each bus is an array of
// per-channel sample pointers; an absent bus is null with a count of 0.
struct BufferContext
{
    float** inputs = nullptr;
    float** outputs = nullptr;
    float** auxInputs = nullptr;
    float** auxOutputs = nullptr;

    uint32_t numInputChannels = 0;
    uint32_t numOutputChannels = 0;
    uint32_t numAuxInputChannels = 0;
    uint32_t numAuxOutputChannels = 0;

    uint32_t numFrames = 0; // samples per channel

    ChannelLayout layout;    // main bus formats
    ChannelLayout auxLayout; // side-chain bus formats

    HostTimeInfo* hostTime = nullptr;     // may be null
    IMidiEventQueue* midiQueue = nullptr; // may be null
};
