#pragma once

#include "pluginterfaces/base/Types.h"

#include <string>

namespace vst3host
{

/** What IPluginFactory::getFactoryInfo told about the module's maker. */
struct FactoryDescription
{
    std::string vendor;
    std::string url;
    std::string email;
    Steinberg::int32 flags = 0; ///< PFactoryInfo::FactoryFlags
};

} // namespace vst3host
