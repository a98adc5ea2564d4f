#pragma once

#include <memory>
#include <string>
#include <sys/types.h>

namespace vst3host
{

/** A private X server (Xvfb) for tools and tests that need a display where none is set.

    start() runs `Xvfb -displayfd FD` (found on the PATH): the server picks a free display number
    itself and writes it to the pipe once it accepts connections, so servers started at the same
    time never race for a number. The destructor stops the server (SIGTERM, then SIGKILL if it
    lingers) and reaps it; a process that dies without running it (a crash, a signal) takes the
    server with it. Throws HostError with one clear line when Xvfb is missing or does not
    come up. */
class XvfbServer
{
public:
    struct Options
    {
        int width = 1920;
        int height = 1200;
        int depth = 24;
        int startTimeoutMs = 20000;
    };

    static std::unique_ptr<XvfbServer> start(const Options& options);
    static std::unique_ptr<XvfbServer> start() { return start(Options{}); }

    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    /** The display name, e.g. ":3". */
    const std::string& display() const { return m_display; }
    pid_t pid() const { return m_pid; }

private:
    XvfbServer(pid_t pid, std::string display) : m_pid(pid), m_display(std::move(display)) {}

    pid_t m_pid;
    std::string m_display;
};

} // namespace vst3host
