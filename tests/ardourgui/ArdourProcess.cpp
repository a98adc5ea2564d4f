/*
 * Starts the Ardour program as a child process, with standard input from /dev/null and both output
 * streams in a log file, in a new process group whose id is the child's pid. running() polls with
 * a non-blocking waitpid and stores the exit status once, so later calls and waitForExit return
 * that stored result. waitForExit polls running() every 20 ms. stop(), run by the destructor,
 * sends SIGTERM to the whole group, then SIGKILL if it has not exited after 5 s. logTail reads the
 * log file again on every call.
 */
#include "ArdourProcess.h"

#include "SpawnArguments.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace ardourgui
{

ArdourProcess::ArdourProcess(const std::vector<std::string>& arguments,
                             const std::map<std::string, std::string>& environment,
                             const std::filesystem::path& logFile)
    : m_logFile(logFile)
{
    // argv[0] is the program's full path, followed by the caller's arguments.
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // The predicate below matches every name in `environment` and LD_PRELOAD; `added` carries the
    // new values.
    std::vector<std::pair<std::string, std::string>> added(environment.begin(), environment.end());
    // A preloaded sanitizer runtime would stop an uninstrumented program at its start.
    const SpawnArguments spawn(
        std::move(args),
        [&](const std::string& name) { return environment.count(name) != 0 || name == "LD_PRELOAD"; }, added);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Descriptor 1 must be open before the next action copies it onto 2, so both streams land in
    // one file.
    posix_spawn_file_actions_addopen(&actions, 1, m_logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Group 0 makes a new group whose id equals the child's pid, which stop() addresses as -m_pid.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    // On failure m_pid stays -1, so started() is false and running() and stop() do nothing.
    if (posix_spawn(&m_pid, spawn.program(), &actions, &attributes, spawn.argv(), spawn.envp()) != 0)
        m_pid = -1;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

ArdourProcess::~ArdourProcess()
{
    stop();
}

bool ArdourProcess::installed()
{
    return access(program, X_OK) == 0;
}

bool ArdourProcess::running()
{
    // Once a status is stored, waitpid is never called again for a pid that is already reaped.
    if (m_pid <= 0 || m_exitStatus)
        return false;
    int status = 0;
    const pid_t done = waitpid(m_pid, &status, WNOHANG);
    if (done == 0)
        return true;
    // A signal adds 128, so SIGTERM (15) is stored as 143; a waitpid error is stored as -1.
    if (done == m_pid)
    {
        if (WIFEXITED(status))
            m_exitStatus = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            m_exitStatus = 128 + WTERMSIG(status);
        else
            m_exitStatus = -1;
    }
    else
        m_exitStatus = -1;
    return false;
}

std::optional<int> ArdourProcess::waitForExit(std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (running())
    {
        if (std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        // No descriptor tells of a child's exit here; a short nap between looks is enough.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // If the spawn failed, running() is false at once and this returns an empty optional, as on a
    // timeout.
    return m_exitStatus;
}

std::string ArdourProcess::logTail(int lines) const
{
    std::ifstream file(m_logFile);
    std::vector<std::string> all;
    for (std::string line; std::getline(file, line);)
        all.push_back(line);
    std::ostringstream tail;
    tail << "--- last lines of " << m_logFile.string() << " ---\n";
    // With 100 lines and `lines` 40, printing starts at index 60; a shorter log is printed whole.
    for (std::size_t i = all.size() > static_cast<std::size_t>(lines) ? all.size() - lines : 0;
         i < all.size(); ++i)
        tail << all[i] << '\n';
    return tail.str();
}

void ArdourProcess::stop()
{
    if (m_pid <= 0)
        return;
    if (!running())
        return;
    // The whole group, so helpers Ardour started (a scanner, say) go with it.
    kill(-m_pid, SIGTERM);
    if (!waitForExit(std::chrono::seconds(5)))
    {
        kill(-m_pid, SIGKILL);
        waitForExit(std::chrono::seconds(5));
    }
}

} // namespace ardourgui
