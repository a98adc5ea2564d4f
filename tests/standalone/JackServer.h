#pragma once

#include "ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

// A private JACK server for one test: jackd2 with its dummy back end under a name of its own
// (JACK_DEFAULT_SERVER is set to it in this process, so the test's clients and the programs it
// starts meet only this server). Stopped (SIGTERM) by the destructor unless killed before.
class JackServer
{
public:
    JackServer(const std::filesystem::path& folder, int sampleRate, int period);
    ~JackServer();

    const std::string& name() const { return m_name; }
    /** Ends the server at once (SIGKILL), as a crash would. */
    void kill();

    static std::string uniqueName();

private:
    std::string m_name;
    std::unique_ptr<ChildProcess> m_process;
};
