/*
 * Holds one bus's answers from getBusInfo in host types. The defaults mark an unfilled entry:
 * index -1, an audio main input with zero channels. isDefaultActive tests the default-active flag
 * bit.
 */
#pragma once

#include "pluginterfaces/vst/BusInfo.h"

#include <string>

namespace vst3host
{

/** One bus as IComponent::getBusInfo describes it. */
struct BusDescription
{
    Steinberg::int32 index = -1;
    Steinberg::Vst::MediaType mediaType = Steinberg::Vst::kAudio;
    Steinberg::Vst::BusDirection direction = Steinberg::Vst::kInput;
    Steinberg::int32 channelCount = 0;
    std::string name;
    Steinberg::Vst::BusType busType = Steinberg::Vst::kMain;
    Steinberg::uint32 flags = 0; ///< Vst::BusInfo::BusFlags

    bool isDefaultActive() const { return (flags & Steinberg::Vst::BusInfo::kDefaultActive) != 0; }
};

} // namespace vst3host
