#pragma once

#include "pluginterfaces/vst/VstTypes.h"

#include <cstdint>

namespace Steinberg::Vst::Quillon::ChannelFormat
{

// The kernel's channel-format code of a VST 3 speaker arrangement: 1 mono, 2 stereo, 3 L R C, …,
// 14 5.1 with two proximity speakers; 0 for anything else.
int32_t fromSpeakerArrangement(SpeakerArrangement arrangement);

// The kernel's channel-format code for a bare channel count (used for the side-chain layout);
// 0 for counts that name no format.
int32_t fromChannelCount(uint32_t channels);

} // namespace Steinberg::Vst::Quillon::ChannelFormat
