#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vst3tool
{

/** The built vst3tool run as a separate process with an environment of the test's choosing
    (variables set or, with an empty optional, removed), its output captured in files. */
class ToolProcess
{
public:
    using Environment = std::map<std::string, std::optional<std::string>>;

    ToolProcess(const std::vector<std::string>& args, const Environment& changes,
                const std::filesystem::path& scratch);
    ~ToolProcess();

    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    /** Waits for the exit; the exit code (128 + signal when killed), or nothing after `timeout`. */
    std::optional<int> wait(std::chrono::milliseconds timeout = std::chrono::seconds(60));

    std::string out() const;
    std::string err() const;

private:
    pid_t m_pid = -1;
    std::filesystem::path m_outPath;
    std::filesystem::path m_errPath;
};

} // namespace vst3tool
