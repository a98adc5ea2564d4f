#pragma once

#include "ToolOptions.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vst3tool
{

/** Parses the tool's arguments (without the program name). Throws ToolError with exit code
    ToolError::kUsage and a one-line reason for anything it cannot accept. */
class CommandLine
{
public:
    static constexpr int kMinBlockSize = 1;
    static constexpr int kMaxBlockSize = 65536;
    static constexpr double kMinSampleRate = 1000.0;
    static constexpr double kMaxSampleRate = 1536000.0;
    static constexpr int kMaxWaitMs = 600000;

    static ToolOptions parse(std::span<const std::string_view> args);

    static std::string usage();

private:
    static int parseBlockSize(std::string_view text);
    static double parseSampleRate(std::string_view text);
    static int parseWait(std::string_view text);
    static ToolOptions::ParameterSetting parseParameter(std::string_view text);
    static int parseStrictness(std::string_view text);
    static std::uint64_t parseSeed(std::string_view text);
    static std::vector<std::string> parseGroups(std::string_view text);
};

} // namespace vst3tool
