/*
 * Starts a private Xvfb process, learns its display number, and stops it again. start() forks and
 * execs Xvfb with -displayfd pointing at a pipe. A second, close-on-exec pipe tells a failed exec
 * apart from a running server. start() then polls the first pipe until a newline-ended number
 * arrives or the timeout passes. reap() and stop() handle shutdown: a terminate signal, a bounded
 * wait, then a kill.
 */
#include "XvfbServer.h"

#include "HostError.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vst3host
{

namespace
{

/** Waits up to `timeoutMs` for the child to end; true when it was reaped. */
bool reap(pid_t pid, int timeoutMs, int* status)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;)
    {
        // WNOHANG keeps each check from blocking; an error other than EINTR, such as no such
        // child, also counts as reaped.
        const pid_t done = waitpid(pid, status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR))
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        // Checks every 2 ms; a timeout of 0 makes exactly one check.
        usleep(2000);
    }
}

void stop(pid_t pid)
{
    int status = 0;
    kill(pid, SIGTERM);
    // The server gets 3 seconds to exit after SIGTERM before SIGKILL and a wait with no limit.
    if (!reap(pid, 3000, &status))
    {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
}

} // namespace

std::unique_ptr<XvfbServer> XvfbServer::start(const Options& options)
{
    int fds[2];
    if (pipe(fds) != 0)
        throw HostError(std::string("cannot start Xvfb: ") + std::strerror(errno));
    // fds[1] stays inheritable and its number goes on the command line, so the server writes its
    // display number into it.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC); // only the write end goes to the server

    const std::string screen = std::to_string(options.width) + "x" + std::to_string(options.height) + "x" +
                               std::to_string(options.depth);
    std::vector<std::string> args{
        "Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    // argv points into the strings of args, so args must stay alive and unchanged until the exec.
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    // The server dies with the process that started it, even when that one crashes; a failed
    // exec reports its errno through a pipe that closes on a successful one.
    int execFds[2];
    if (pipe2(execFds, O_CLOEXEC) != 0)
    {
        close(fds[0]);
        close(fds[1]);
        throw HostError(std::string("cannot start Xvfb: ") + std::strerror(errno));
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
    {
        // The child asks to be killed when its parent ends; if the parent already ended before
        // this call, getppid no longer matches and the child quits instead.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        // Xvfb's standard streams go to /dev/null so its output does not mix with the host's.
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execvp("Xvfb", argv.data());
        const int error = errno;
        (void)!write(execFds[1], &error, sizeof error);
        _exit(127);
    }
    close(fds[1]);
    // The parent must close its copies of both write ends, or the display pipe would never reach
    // end of file and the exec-status read would never return.
    close(execFds[1]);
    int execError = 0;
    // The read returns either the errno written by a failed exec or 0 bytes when a successful exec
    // closes the write end.
    const ssize_t reported = pid > 0 ? read(execFds[0], &execError, sizeof execError) : 0;
    close(execFds[0]);
    if (pid < 0 || reported == sizeof execError)
    {
        close(fds[0]);
        if (pid > 0)
            waitpid(pid, nullptr, 0);
        // ENOENT from execvp means no Xvfb was found on the PATH.
        const int spawned = pid < 0 ? errno : execError;
        if (spawned == ENOENT)
            throw HostError(
                "Xvfb is not installed (Debian package 'xvfb'), so no private X server can be started");
        throw HostError(std::string("cannot start Xvfb: ") + std::strerror(spawned));
    }

    // The server writes "N\n" when it is ready; end of file means it gave up.
    std::string number;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options.startTimeoutMs);
    bool ready = false;
    while (!ready)
    {
        // Each poll waits only for the time left before the single deadline, so interrupted or
        // partial reads do not extend the total wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd watch{fds[0], POLLIN, 0};
        const int polled = poll(&watch, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
        char chunk[32];
        const ssize_t got = read(fds[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        // End of file or a read error means the server closed the pipe without a full line.
        if (got <= 0)
            break;
        number.append(chunk, static_cast<std::size_t>(got));
        // The number may arrive in pieces; it is complete once the buffer holds a newline.
        ready = number.find('\n') != std::string::npos;
    }
    close(fds[0]);

    if (!ready)
    {
        int status = 0;
        // A zero timeout checks once whether the server has already exited, so its exit status can
        // be reported; otherwise it is still running but silent and is stopped.
        if (reap(pid, 0, &status))
            throw HostError("Xvfb exited (" +
                            (WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                                               : "signal " + std::to_string(WTERMSIG(status))) +
                            ") before it named its display");
        stop(pid);
        throw HostError("Xvfb did not name its display within " + std::to_string(options.startTimeoutMs) +
                        " ms");
    }
    // Keeps the digits only; e.g. "3\n" becomes display ":3".
    number.erase(number.find('\n'));
    return std::unique_ptr<XvfbServer>(new XvfbServer(pid, ":" + number));
}

XvfbServer::~XvfbServer()
{
    stop(m_pid);
}

} // namespace vst3host
