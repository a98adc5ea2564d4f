#pragma once

#include "pluginterfaces/base/FUnknown.h"

namespace Steinberg
{

// Receives change notifications of objects it depends on.
class IDependent : public FUnknown
{
public:
    enum ChangeMessage
    {
        kWillChange,
        kChanged,
        kDestroyed,
        kWillDestroy,
        kStdChangeMessageLast = kWillDestroy
    };

    virtual void PLUGIN_API update(FUnknown* changedUnknown, int32 message) = 0;

    SMTG_DECLARE_IID(0xF52B7AAE, 0xDE72416D, 0x8AF18ACE, 0x9DD7BD5E)

protected:
    ~IDependent() = default;
};

} // namespace Steinberg
