#pragma once

#include <string>

namespace vst3validate
{

class ValidationReport;

/** A validation run as one self-contained HTML page: the subject and the seed to replay it, then
    each group's checks with their verdicts and evidence, and for failing audio checks a plot of the
    output around the first bad frame (inline SVG drawn here; no script, no network resource). */
class HtmlReport
{
public:
    /** Throws std::runtime_error when the file cannot be written. */
    static void write(const ValidationReport& report, const std::string& path, double seconds);
};

} // namespace vst3validate
