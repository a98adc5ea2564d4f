#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/vst/IParamValueQueue.h"

namespace Steinberg
{
namespace Vst
{

// The changed parameters of one processing block. Returned queues are borrowed.
class IParameterChanges : public FUnknown
{
public:
    virtual int32 PLUGIN_API getParameterCount() = 0;
    virtual IParamValueQueue* PLUGIN_API getParameterData(int32 index) = 0;
    virtual IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) = 0;

    SMTG_DECLARE_IID(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D)

protected:
    ~IParameterChanges() = default;
};

} // namespace Vst
} // namespace Steinberg
