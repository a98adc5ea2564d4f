#pragma once

#include "AudioPlot.h"
#include "CheckStatus.h"

#include <string>
#include <vector>

namespace vst3validate
{

/** One finished check: what it is for, its verdict and the evidence behind it (which call,
    which value). */
struct CheckResult
{
    std::string name;    ///< "group.check"
    std::string purpose; ///< one line
    CheckStatus status = CheckStatus::Pass;
    std::vector<std::string> evidence;
    std::vector<AudioPlot> plots; ///< output around the first bad frame of failing audio checks
    double seconds = 0.0;
};

} // namespace vst3validate
