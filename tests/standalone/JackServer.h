#pragma once

#include "ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

// A private JACK server for one test: jackd2 with its dummy back end under a name of its own
// (JACK_DEFAULT_SERVER is set to it in this process, so the test's clients and the programs it
// starts meet only this server). Stopped (SIGTERM) by the destructor unless stopped before.
//
// Never SIGKILL: a server killed that way keeps its slot in the machine-wide JACK registry
// (/dev/shm/jack-shm-registry, eight slots), and after eight of them no server starts at all.
class JackServer
{
public:
    JackServer(const std::filesystem::path& folder, int sampleRate, int period);
    ~JackServer();

    const std::string& name() const { return m_name; }
    /** Ends the server now (SIGTERM, as `kill PID` does) and waits until it is gone. */
    void stop();

    static std::string uniqueName();

private:
    std::string m_name;
    std::unique_ptr<ChildProcess> m_process;
};
