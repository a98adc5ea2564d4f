#pragma once

#include "pluginterfaces/vst/UnitInfo.h"

#include <string>

namespace vst3host
{

/** One unit as IUnitInfo::getUnitInfo describes it. */
struct UnitDescription
{
    Steinberg::Vst::UnitID id = Steinberg::Vst::kRootUnitId;
    Steinberg::Vst::UnitID parentUnitId = Steinberg::Vst::kNoParentUnitId;
    std::string name;
    Steinberg::Vst::ProgramListID programListId = Steinberg::Vst::kNoProgramListId;
};

} // namespace vst3host
