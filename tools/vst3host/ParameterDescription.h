#pragma once

#include "pluginterfaces/vst/ParameterInfo.h"

#include <string>

namespace vst3host
{

/** A parameter as IEditController::getParameterInfo describes it, with UTF-8 texts. */
struct ParameterDescription
{
    Steinberg::int32 index = -1; ///< index in the controller
    Steinberg::Vst::ParamID id = Steinberg::Vst::kNoParamId;
    std::string title;
    std::string shortTitle;
    std::string units;
    Steinberg::int32 stepCount = 0; ///< 0 continuous, 1 toggle, N: N + 1 values
    Steinberg::Vst::ParamValue defaultNormalizedValue = 0.0;
    Steinberg::Vst::UnitID unitId = 0;
    Steinberg::int32 flags = 0; ///< Vst::ParameterInfo::ParameterFlags

    bool hasFlag(Steinberg::int32 flag) const { return (flags & flag) != 0; }
};

} // namespace vst3host
