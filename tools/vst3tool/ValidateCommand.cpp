/*
 * Runs the validator for the validate command. It first checks that the JSON and HTML report paths
 * can be written, so a bad path fails before the plug-in loads. It then copies the options the
 * validator takes, times the run, and prints one summary line. Only after that are the requested
 * reports written. The exit code follows the report's verdict, and report write failures become
 * ToolErrors.
 */
#include "ValidateCommand.h"

#include "ToolError.h"
#include "WritableFolder.h"

#include "Validator.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace vst3tool
{

namespace
{

/** A report that cannot be written fails before the plug-in loads, not after a long run. */
void checkWritable(const std::string& path)
{
    namespace fs = std::filesystem;
    if (path.empty())
        return;
    std::error_code error;
    if (fs::is_directory(path, error))
        throw ToolError("cannot write '" + path + "': it is a folder");
    const fs::path target(path);
    // A bare name such as report.json has no parent, so the current folder is tested.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // The error_code keeps is_directory from throwing; a missing folder fails this test too.
    if (!fs::is_directory(folder, error) || !WritableFolder::test(folder))
        throw ToolError("cannot write '" + path + "': no writable folder '" + folder.string() + "'");
}

} // namespace

int ValidateCommand::run(const ToolOptions& options, std::FILE* out)
{
    checkWritable(options.jsonPath);
    checkWritable(options.htmlPath);

    vst3validate::ValidationOptions validation;
    validation.bundle = options.bundle;
    validation.strictness = options.strictness;
    validation.seed = options.seed;
    validation.jsonPath = options.jsonPath;
    // htmlPath is not handed to the validator; the HTML report is written from the returned report
    // below.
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
        // Rewrapped so that main prints it with the usual prefix and exit code 1.
        throw ToolError(e.what());
    }
    return report.passed() ? 0 : ToolError::kFailure;
}

} // namespace vst3tool
