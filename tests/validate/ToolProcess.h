#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace validatetest
{

struct ToolRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

/** Runs the built vst3tool with `args`, the fixture's faults in FAULTY_PLUGIN_FAULTS (unset when
    empty), and captures its output in files under `scratch`. */
ToolRun runTool(const std::vector<std::string>& args, const std::string& faults,
                const std::filesystem::path& scratch);

/** A fresh scratch folder (removed by the caller). */
std::filesystem::path makeScratch();

/** Check name -> status from a JSON report written by `vst3tool validate --json`. */
std::map<std::string, std::string> checkStatuses(const std::filesystem::path& json);

} // namespace validatetest
