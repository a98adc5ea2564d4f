#pragma once

#include "ToolOptions.h"

#include <cstdio>

namespace vst3tool
{

/** `vst3tool validate BUNDLE`: runs the vst3validate check groups on the bundle's first audio
    effect, prints each check's verdict with its evidence and a summary to `out`, writes the JSON
    report when asked. Returns 0 when no check failed, 1 otherwise. */
class ValidateCommand
{
public:
    static int run(const ToolOptions& options, std::FILE* out);
};

} // namespace vst3tool
