#pragma once

#include "sdk/vst/Bus.h"

namespace Steinberg
{
namespace Vst
{

// An event bus with a channel count (16 by default).
class EventBus : public Bus
{
public:
    EventBus(const TChar* name, BusType busType, int32 flags, int32 channelCount);

    int32 getChannelCount() const { return channelCount; }

    bool getInfo(BusInfo& info) override;

    OBJ_METHODS(EventBus, Bus)

protected:
    int32 channelCount;
};

} // namespace Vst
} // namespace Steinberg
