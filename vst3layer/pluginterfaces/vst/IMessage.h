#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/vst/IAttributeList.h"

namespace Steinberg
{
namespace Vst
{

// A host-made message between connection points.
class IMessage : public FUnknown
{
public:
    virtual FIDString PLUGIN_API getMessageID() = 0;
    virtual void PLUGIN_API setMessageID(FIDString id) = 0;
    // Borrowed: the caller does not release it.
    virtual IAttributeList* PLUGIN_API getAttributes() = 0;

    SMTG_DECLARE_IID(0x936F033B, 0xC6C047DB, 0xBB0882F8, 0x13C1E613)

protected:
    ~IMessage() = default;
};

} // namespace Vst
} // namespace Steinberg
