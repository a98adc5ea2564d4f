#pragma once

#include "pluginterfaces/base/FUnknown.h"

namespace Steinberg
{
namespace Linux
{

using TimerInterval = uint64;

// Called repeatedly by the host's run loop on its GUI thread.
class ITimerHandler : public FUnknown
{
public:
    virtual void PLUGIN_API onTimer() = 0;

    SMTG_DECLARE_IID(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9)

protected:
    ~ITimerHandler() = default;
};

} // namespace Linux
} // namespace Steinberg
