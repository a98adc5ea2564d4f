#pragma once

#include "pluginterfaces/base/Types.h"

#include <string>

namespace vst3host
{

/** The name of a VST 3 result code ("kResultOk", "kInvalidArgument", ...), or "result N" for a
    code that has none, for messages that say what a plug-in answered. */
std::string resultName(Steinberg::tresult result);

} // namespace vst3host
