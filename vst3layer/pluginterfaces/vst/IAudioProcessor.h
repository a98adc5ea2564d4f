/*
 * Declares the processing interface. The host negotiates speaker arrangements per bus and the
 * sample size, passes mode, block size and rate through ProcessSetup, and toggles processing with
 * setProcessing; process receives one ProcessData per block. Latency and tail are reported as
 * sample counts.
 */
#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/vst/ProcessData.h"
#include "pluginterfaces/vst/SpeakerArrangement.h"

namespace Steinberg
{
namespace Vst
{

// Audio processing extension of the component, reached through queryInterface.
class IAudioProcessor : public FUnknown
{
public:
    virtual tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                  SpeakerArrangement* outputs, int32 numOuts) = 0;
    virtual tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) = 0;
    // Takes a SymbolicSampleSizes value, kSample32 or kSample64.
    virtual tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) = 0;
    virtual uint32 PLUGIN_API getLatencySamples() = 0;
    virtual tresult PLUGIN_API setupProcessing(ProcessSetup& setup) = 0;
    virtual tresult PLUGIN_API setProcessing(TBool state) = 0;
    virtual tresult PLUGIN_API process(ProcessData& data) = 0;
    // kNoTail (0) and kInfiniteTail (0xFFFFFFFF) from ProcessData.h are the special values.
    virtual uint32 PLUGIN_API getTailSamples() = 0;

    SMTG_DECLARE_IID(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D)

protected:
    ~IAudioProcessor() = default;
};

} // namespace Vst
} // namespace Steinberg
