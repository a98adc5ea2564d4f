#pragma once

#include "pluginterfaces/base/FUnknown.h"

namespace Steinberg
{
namespace Linux
{

using FileDescriptor = int;

// Called by the host's run loop on its GUI thread when a registered descriptor is readable.
class IEventHandler : public FUnknown
{
public:
    virtual void PLUGIN_API onFDIsSet(FileDescriptor fd) = 0;

    SMTG_DECLARE_IID(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983)

protected:
    ~IEventHandler() = default;
};

} // namespace Linux
} // namespace Steinberg
