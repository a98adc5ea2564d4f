#pragma once

#include "pluginterfaces/vst/UnitInfo.h"

#include <string>
#include <vector>

namespace vst3host
{

/** One program list with the names of its programs (a program whose name the plug-in would not
    give has an empty name). */
struct ProgramListDescription
{
    Steinberg::Vst::ProgramListID id = Steinberg::Vst::kNoProgramListId;
    std::string name;
    Steinberg::int32 programCount = 0;
    std::vector<std::string> programNames;
};

} // namespace vst3host
