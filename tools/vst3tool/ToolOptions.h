#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vst3tool
{

/** What the command line asked for. */
struct ToolOptions
{
    enum class Command
    {
        Help,
        Info,
        Render,
        Editor,
        Snapshot,
        Validate
    };

    struct ParameterSetting
    {
        std::string name;  ///< a parameter title (exact) or a numeric id
        std::string value; ///< text in the parameter's units, or one of its entry names
    };

    static constexpr int kDefaultBlockSize = 512;
    static constexpr int kDefaultWaitMs = 500;

    Command command = Command::Help;
    std::string bundle;
    std::string inputPath;
    std::string outputPath; ///< render: OUT.wav; snapshot: OUT.png
    std::vector<ParameterSetting> parameters;
    int blockSize = kDefaultBlockSize;
    std::optional<double> sampleRate; ///< processing rate; the input file's rate when absent
    int waitMs = kDefaultWaitMs;      ///< snapshot: how long the editor runs before its picture is taken
    std::string stateIn;              ///< render: a component state to restore before the settings
    std::string stateOut;             ///< render: where to save the component state after the render

    // validate
    int strictness = 5;                ///< 1 (quick) to 10 (thorough)
    std::optional<std::uint64_t> seed; ///< random when absent
    std::string jsonPath;              ///< empty: no JSON report
    std::string htmlPath;              ///< empty: no HTML report
    std::vector<std::string> groups;   ///< --only: these check groups; empty: all
};

} // namespace vst3tool
