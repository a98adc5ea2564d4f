/*
 * Declares an interface of four methods. Each takes the object concerned plus either an IDependent
 * or an int32 message, and each returns a tresult. Its iid follows the platform's id byte order.
 */
#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/base/IDependent.h"

namespace Steinberg
{

// Module-wide manager of dependents.
class IUpdateHandler : public FUnknown
{
public:
    virtual tresult PLUGIN_API addDependent(FUnknown* object, IDependent* dependent) = 0;
    virtual tresult PLUGIN_API removeDependent(FUnknown* object, IDependent* dependent) = 0;
    virtual tresult PLUGIN_API triggerUpdates(FUnknown* object, int32 message) = 0;
    virtual tresult PLUGIN_API deferUpdates(FUnknown* object, int32 message) = 0;

    SMTG_DECLARE_IID(0xF5246D56, 0x86544D60, 0xB026AFB5, 0x7B697B37)

protected:
    ~IUpdateHandler() = default;
};

} // namespace Steinberg
