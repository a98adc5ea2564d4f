#include "ValidateCommand.h"

#include "ToolError.h"

#include "Validator.h"

#include <chrono>
#include <stdexcept>

namespace vst3tool
{

int ValidateCommand::run(const ToolOptions& options, std::FILE* out)
{
    vst3validate::ValidationOptions validation;
    validation.bundle = options.bundle;
    validation.strictness = options.strictness;
    validation.seed = options.seed;
    validation.jsonPath = options.jsonPath;
    validation.groups = options.groups;

    const auto start = std::chrono::steady_clock::now();
    const auto report = vst3validate::Validator::run(validation, out);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(out, "%s in %.1f s: %s\n", report.summary().c_str(), seconds,
                 report.passed() ? "PASSED" : "FAILED");
    try
    {
        if (!options.jsonPath.empty())
            report.writeJson(options.jsonPath, seconds);
        if (!options.htmlPath.empty())
            report.writeHtml(options.htmlPath, seconds);
    }
    catch (const std::runtime_error& e)
    {
        throw ToolError(e.what());
    }
    return report.passed() ? 0 : ToolError::kFailure;
}

} // namespace vst3tool
