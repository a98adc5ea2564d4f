#pragma once

#include "pluginterfaces/base/InterfaceId.h"
#include "pluginterfaces/base/ResultCodes.h"

namespace Steinberg
{

// Root of every interface: reference counting and interface queries. Interfaces carry no
// virtual destructor (it would shift every slot); the protected destructor only keeps
// `delete` through an interface pointer from compiling.
class FUnknown
{
public:
    virtual tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) = 0;
    virtual uint32 PLUGIN_API addRef() = 0;
    virtual uint32 PLUGIN_API release() = 0;

    SMTG_DECLARE_IID(0x00000000, 0x00000000, 0xC0000000, 0x00000046)

protected:
    ~FUnknown() = default;
};

} // namespace Steinberg
