/*
 * Runs the command-line tool under test as a child process with posix_spawn, capturing its
 * standard output and standard error in two files in a scratch directory. The constructor builds
 * the argument and environment lists and starts the child. wait polls for the exit status until a
 * timeout, out and err read the captured files back, and the destructor kills and reaps a child
 * that was not collected. The shared state is m_pid: it is -1 after a failed spawn or a collected
 * exit, and then wait returns no status and the destructor sends no signal.
 */
#include "ToolProcess.h"

#include "SpawnArguments.h"
#include "TestEnvironment.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace vst3tool
{

namespace
{

// Reads the whole file into a string.
std::string slurp(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

ToolProcess::ToolProcess(const std::vector<std::string>& args, const Environment& changes,
                         const std::filesystem::path& scratch)
    : m_outPath(scratch / "tool-stdout.txt"), m_errPath(scratch / "tool-stderr.txt")
{
    // argv[0] is the tool path taken from the test environment variable, followed by the caller's
    // arguments.
    std::vector<std::string> all{testsupport::TestEnvironment::path("VST3TOOL_PATH")};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<std::pair<std::string, std::string>> added;
    // Only entries that carry a value go into added; entries without one are still matched by the
    // predicate below.
    for (const auto& [name, value] : changes)
        if (value)
            added.emplace_back(name, *value);
    const SpawnArguments spawn(
        std::move(all), [&](const std::string& name) { return changes.count(name) != 0; }, added);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's descriptors 1 and 2 open onto the capture files, which are truncated on each
    // run.
    posix_spawn_file_actions_addopen(&actions, 1, m_outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, m_errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // After a failed spawn m_pid is forced to -1, so wait and the destructor treat the child as
    // absent.
    if (posix_spawn(&m_pid, spawn.program(), &actions, nullptr, spawn.argv(), spawn.envp()) != 0)
        m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ToolProcess::~ToolProcess()
{
    if (m_pid > 0)
    {
        // SIGKILL followed by a blocking waitpid, so the child neither outlives the object nor
        // stays a zombie.
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

std::optional<int> ToolProcess::wait(std::chrono::milliseconds timeout)
{
    if (m_pid <= 0)
        return std::nullopt;
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;)
    {
        int status = 0;
        // WNOHANG makes this a poll; the loop checks again every 5 ms until the deadline.
        if (waitpid(m_pid, &status, WNOHANG) == m_pid)
        {
            // Cleared so the destructor does not signal a pid that has already been reaped.
            m_pid = -1;
            // Returns the exit code as it is, or 128 plus the signal number for a child killed by
            // a signal, so SIGKILL gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        // On timeout the child keeps running and m_pid stays set, so a later wait or the
        // destructor still deals with it.
        if (std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        usleep(5000);
    }
}

std::string ToolProcess::out() const
{
    return slurp(m_outPath);
}

std::string ToolProcess::err() const
{
    return slurp(m_errPath);
}

} // namespace vst3tool
