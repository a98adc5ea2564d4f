#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/vst/VstTypes.h"

namespace Steinberg
{
namespace Vst
{

// Automation points of one parameter within a processing block.
class IParamValueQueue : public FUnknown
{
public:
    virtual ParamID PLUGIN_API getParameterId() = 0;
    virtual int32 PLUGIN_API getPointCount() = 0;
    virtual tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) = 0;
    virtual tresult PLUGIN_API addPoint(int32 sampleOffset, ParamValue value, int32& index) = 0;

    SMTG_DECLARE_IID(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA)

protected:
    ~IParamValueQueue() = default;
};

} // namespace Vst
} // namespace Steinberg
