#pragma once

#include "pluginterfaces/vst/VstTypes.h"

namespace Steinberg
{
namespace Vst
{

class IParameterChanges;
class IEventList;
struct ProcessContext;

enum ProcessModes
{
    kRealtime = 0,
    kPrefetch,
    kOffline
};

enum SymbolicSampleSizes
{
    kSample32 = 0,
    kSample64
};

inline constexpr uint32 kNoTail = 0;
inline constexpr uint32 kInfiniteTail = 0xFFFFFFFF;

struct ProcessSetup
{
    int32 processMode;
    int32 symbolicSampleSize;
    int32 maxSamplesPerBlock;
    SampleRate sampleRate;
};

// One audio bus of a processing block. Bit n of silenceFlags: channel n is all zeros.
struct AudioBusBuffers
{
    int32 numChannels = 0;
    uint64 silenceFlags = 0;
    union
    {
        Sample32** channelBuffers32 = nullptr;
        Sample64** channelBuffers64;
    };
};

// One processing call. Any pointer may be null and numSamples may be 0.
struct ProcessData
{
    int32 processMode = 0;
    int32 symbolicSampleSize = kSample32;
    int32 numSamples = 0;
    int32 numInputs = 0;  // audio input buses
    int32 numOutputs = 0; // audio output buses
    AudioBusBuffers* inputs = nullptr;
    AudioBusBuffers* outputs = nullptr;
    IParameterChanges* inputParameterChanges = nullptr;
    IParameterChanges* outputParameterChanges = nullptr;
    IEventList* inputEvents = nullptr;
    IEventList* outputEvents = nullptr;
    ProcessContext* processContext = nullptr;
};

static_assert(sizeof(ProcessSetup) == 24 && sizeof(AudioBusBuffers) == 24 && sizeof(ProcessData) == 80,
              "processing structure sizes");

} // namespace Vst
} // namespace Steinberg
