#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ardourgui
{

/** Debian's `ardour` program (the GUI) running as a child process with an environment of the
    test's choosing, its standard output and error going to a log file. It runs in a process group
    of its own; the destructor ends whatever of that group is still running (SIGTERM, then
    SIGKILL), so a failed test never leaves Ardour behind. */
class ArdourProcess
{
public:
    static constexpr const char* program = "/usr/bin/ardour";

    /** Variables in `environment` replace those of this process. */
    ArdourProcess(const std::vector<std::string>& arguments,
                  const std::map<std::string, std::string>& environment,
                  const std::filesystem::path& logFile);
    ~ArdourProcess();

    ArdourProcess(const ArdourProcess&) = delete;
    ArdourProcess& operator=(const ArdourProcess&) = delete;

    static bool installed();

    bool started() const { return m_pid > 0; }

    /** True while the process has not exited (reaps it when it has). */
    bool running();

    /** Waits up to `timeout` for the exit; its exit code, 128 + the signal when a signal ended
        it, or nothing when it is still running. */
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

    /** The exit status once it has exited. */
    std::optional<int> exitStatus() const { return m_exitStatus; }

    /** The last `lines` lines of the log, for failure messages. */
    std::string logTail(int lines = 40) const;

private:
    void stop();

    pid_t m_pid = -1;
    std::optional<int> m_exitStatus;
    std::filesystem::path m_logFile;
};

} // namespace ardourgui
