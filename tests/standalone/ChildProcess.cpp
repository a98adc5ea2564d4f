/*
 * Starts a program with posix_spawn, sending its standard output and error to files named after
 * the tag in the given folder and reading standard input from /dev/null. Tests can poll those
 * files while the program runs. running() reaps the child without blocking and keeps its status,
 * which wait(), waitForOutput() and the destructor rely on. Once the child is reaped, no signal is
 * sent to its pid, and the destructor kills and reaps a child that nobody waited for.
 */
#include "ChildProcess.h"

#include "SpawnArguments.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
// Reads the whole file on each call, so output() sees what the child has written so far; a file
// that cannot be opened gives an empty string.
std::string slurp(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

ChildProcess::ChildProcess(std::vector<std::string> arguments, const std::filesystem::path& folder,
                           const std::string& tag,
                           const std::vector<std::pair<std::string, std::string>>& environment)
    : m_out(folder / (tag + ".out")), m_err(folder / (tag + ".err"))
{
    std::vector<std::string> names;
    for (const auto& [name, value] : environment)
        names.push_back(name);
    const SpawnArguments spawn(
        std::move(arguments),
        [&](const std::string& name) { return std::find(names.begin(), names.end(), name) != names.end(); },
        environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The files are truncated, so each start with the same tag begins with empty output.
    posix_spawn_file_actions_addopen(&actions, 1, m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const int result = posix_spawn(&m_pid, spawn.program(), &actions, nullptr, spawn.argv(), spawn.envp());
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        throw std::runtime_error(std::string("cannot start ") + spawn.program());
}

ChildProcess::~ChildProcess()
{
    // A child not yet reaped is killed and reaped, so neither a running process nor a zombie
    // outlives the object.
    if (!m_reaped && m_pid > 0)
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

std::string ChildProcess::output() const
{
    return slurp(m_out);
}

std::string ChildProcess::errors() const
{
    return slurp(m_err);
}

bool ChildProcess::running()
{
    if (m_reaped)
        return false;
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
    {
        m_reaped = true;
        // An exit gives its exit code, and a death by signal gives 128 plus the signal number, for
        // example 137 for SIGKILL.
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

bool ChildProcess::waitForOutput(const std::string& text, std::chrono::milliseconds timeout, int count) const
{
    const auto found = [&]
    {
        const std::string out = output();
        int n = 0;
        // Searching on from at + 1 counts overlapping matches, so "aa" occurs twice in "aaa".
        for (auto at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
            ++n;
        return n >= count;
    };
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end)
    {
        if (found())
            return true;
        // After the child exits, one last look catches output written just before it ended. The
        // const_cast is needed because running() records the reaped state.
        if (!const_cast<ChildProcess*>(this)->running())
            return found();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void ChildProcess::signal(int number) const
{
    // Once the child is reaped its pid may belong to another process, so no signal is sent.
    if (!m_reaped)
        ::kill(m_pid, number);
}

int ChildProcess::wait(std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (running())
    {
        // On timeout the child is killed and reaped, and -1 tells this case apart from any exit
        // status.
        if (std::chrono::steady_clock::now() >= end)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            m_reaped = true;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return m_status;
}
