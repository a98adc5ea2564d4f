#pragma once

#include "pluginkernel/ChannelLayout.h"

#include <cstdint>

struct HostTimeInfo;
class IMidiEventQueue;

// One sample frame, built by the frame driver. The four pointers address the kernel's frame arrays
// (PluginBase::maxFrameChannels floats each); the channel counts never exceed that size.
struct FrameContext
{
    float* inputs = nullptr;
    float* outputs = nullptr;
    float* auxInputs = nullptr;
    float* auxOutputs = nullptr;

    uint32_t numInputChannels = 0;
    uint32_t numOutputChannels = 0;
    uint32_t numAuxInputChannels = 0;
    uint32_t numAuxOutputChannels = 0;

    ChannelLayout layout;
    ChannelLayout auxLayout;

    uint32_t frameIndex = 0; // index of this frame within the buffer

    HostTimeInfo* hostTime = nullptr;     // may be null
    IMidiEventQueue* midiQueue = nullptr; // may be null
};
