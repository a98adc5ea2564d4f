#include "JackServer.h"

#include <jack/jack.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace
{
void quiet(const char*) {}
} // namespace

std::string JackServer::uniqueName()
{
    static std::atomic<int> counter{0};
    return "mt-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

JackServer::JackServer(const std::filesystem::path& folder, int sampleRate, int period) : m_name(uniqueName())
{
    ::setenv("JACK_DEFAULT_SERVER", m_name.c_str(), 1);
    ::setenv("JACK_NO_AUDIO_RESERVATION", "1", 1);
    jack_set_error_function(quiet);
    jack_set_info_function(quiet);
    // Before -d: -r no real-time scheduling (tests run unprivileged), -S synchronous mode (every
    // client finishes each cycle, however late, so a busy machine delays audio but never drops
    // it); after: -d dummy -r RATE -p PERIOD.
    m_process = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/jackd", "-r", "-S", "-n", m_name, "-d", "dummy", "-r",
                                 std::to_string(sampleRate), "-p", std::to_string(period)},
        folder, "jackd-" + m_name);

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < end)
    {
        jack_status_t status{};
        if (jack_client_t* probe = jack_client_open("mt-test-ping", JackNoStartServer, &status))
        {
            jack_client_close(probe);
            return;
        }
        if (!m_process->running())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("jackd did not come up: " + m_process->errors() + m_process->output());
}

JackServer::~JackServer()
{
    if (m_process && m_process->running())
    {
        m_process->signal(SIGTERM);
        m_process->wait(std::chrono::seconds(10));
    }
    // Clients that ended without closing (a test that failed half-way) leave semaphores and
    // shared memory behind; their names carry this server's own name, so only its own go.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", ec))
    {
        const auto file = entry.path().filename().string();
        if (file.rfind("jack", 0) == 0 && file.find("_" + m_name + "_") != std::string::npos)
            std::filesystem::remove(entry.path(), ec);
    }
}

void JackServer::stop()
{
    m_process->signal(SIGTERM);
    m_process->wait(std::chrono::seconds(10));
}
