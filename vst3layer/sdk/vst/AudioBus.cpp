/*
 * Fills an audio bus's channel count from its speaker arrangement and lets Bus fill the rest of
 * the BusInfo.
 */
#include "sdk/vst/AudioBus.h"

namespace Steinberg
{
namespace Vst
{

AudioBus::AudioBus(const TChar* busName, BusType type, int32 busFlags, SpeakerArrangement arr)
    : Bus(busName, type, busFlags), speakerArr(arr)
{
}

bool AudioBus::getInfo(BusInfo& info)
{
    // Set before Bus::getInfo, which leaves channelCount untouched.
    info.channelCount = SpeakerArr::getChannelCount(speakerArr);
    return Bus::getInfo(info);
}

} // namespace Vst
} // namespace Steinberg
