#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

// A program run by a test: its standard output and error go to files in `folder`, so a test can
// wait for a line, send it signals and read what it printed after it ended.
class ChildProcess
{
public:
    ChildProcess(std::vector<std::string> arguments, const std::filesystem::path& folder,
                 const std::string& tag,
                 const std::vector<std::pair<std::string, std::string>>& environment = {});
    ~ChildProcess();

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    std::string output() const;
    std::string errors() const;

    /** Waits until the output contains `text` `count` times (true), or the program ended or
        `timeout` passed. */
    bool waitForOutput(const std::string& text, std::chrono::milliseconds timeout, int count = 1) const;

    void signal(int number) const;
    /** Waits for the end; the exit code, 128 + signal, or -1 after `timeout` (then it is killed). */
    int wait(std::chrono::milliseconds timeout);
    bool running();

private:
    pid_t m_pid = -1;
    int m_status = -1;
    bool m_reaped = false;
    std::filesystem::path m_out;
    std::filesystem::path m_err;
};
