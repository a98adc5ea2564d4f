#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/vst/Event.h"

namespace Steinberg
{
namespace Vst
{

// Events of one processing block, sorted by sampleOffset.
class IEventList : public FUnknown
{
public:
    virtual int32 PLUGIN_API getEventCount() = 0;
    // Copies the event into caller storage.
    virtual tresult PLUGIN_API getEvent(int32 index, Event& e) = 0;
    virtual tresult PLUGIN_API addEvent(Event& e) = 0;

    SMTG_DECLARE_IID(0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44)

protected:
    ~IEventList() = default;
};

} // namespace Vst
} // namespace Steinberg
