#pragma once

#include "pluginterfaces/base/FUnknown.h"

namespace Steinberg
{

// Common base of the component and the edit controller: life-cycle entry and exit.
class IPluginBase : public FUnknown
{
public:
    virtual tresult PLUGIN_API initialize(FUnknown* context) = 0;
    virtual tresult PLUGIN_API terminate() = 0;

    SMTG_DECLARE_IID(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625)

protected:
    ~IPluginBase() = default;
};

} // namespace Steinberg
