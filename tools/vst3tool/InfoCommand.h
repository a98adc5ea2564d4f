#pragma once

#include "ToolOptions.h"

#include <cstdio>

namespace vst3tool
{

/** `vst3tool info BUNDLE`: prints what a bundle offers (factory, classes, and for each audio
    effect its buses, parameters, units, programs, latency and tail). */
class InfoCommand
{
public:
    static int run(const ToolOptions& options, std::FILE* out);
};

} // namespace vst3tool
