/*
 * Stores the bus's channel count and puts it into the BusInfo that Bus::getInfo fills.
 */
#include "sdk/vst/EventBus.h"

namespace Steinberg
{
namespace Vst
{

EventBus::EventBus(const TChar* busName, BusType type, int32 busFlags, int32 channels)
    : Bus(busName, type, busFlags), channelCount(channels)
{
}

bool EventBus::getInfo(BusInfo& info)
{
    info.channelCount = channelCount;
    return Bus::getInfo(info);
}

} // namespace Vst
} // namespace Steinberg
