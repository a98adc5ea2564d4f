#pragma once

#include "MidiInput.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include <jack/types.h>

namespace marrowtone
{

class AudioEngine;

/** The program's JACK client: two audio inputs, two audio outputs and a MIDI input, with the
    server's callbacks handed to the AudioEngine.

    Opening never starts a server (JackNoStartServer): without one it throws StandaloneError with
    one line, and libjack's own messages are kept off the terminal. The process callback reads
    the port buffers and runs AudioEngine::processPeriod; the buffer-size and sample-rate
    callbacks only record the request; xruns are counted; the server going away sets a flag and
    keeps its reason. */
class JackClient
{
public:
    static constexpr const char* kClientName = "MarrowtoneThree";

    explicit JackClient(AudioEngine& engine);
    ~JackClient();

    JackClient(const JackClient&) = delete;
    JackClient& operator=(const JackClient&) = delete;

    jack_client_t* handle() const { return m_client; }
    /** The name the server gave (the wanted one, or with a number when taken). */
    std::string name() const;
    double sampleRate() const;
    std::int32_t bufferSize() const;

    /** Full port names, "client:port". */
    std::vector<std::string> inputPortNames() const;
    std::vector<std::string> outputPortNames() const;
    std::string midiPortName() const;

    /** Watches the process callback with the call monitor (see RealtimeWatch). */
    void watchRealtime(bool on) { m_watchRealtime = on; }

    void activate();
    void deactivate();

    /** The frame time of the first period the plug-in played after the latest set-up, and how
        many set-ups have started playing so far (for --verbose). */
    std::uint32_t startFrame() const { return m_startFrame.load(); }
    std::uint32_t starts() const { return m_starts.load(); }

    std::uint64_t xruns() const { return m_xruns.load(std::memory_order_relaxed); }
    bool serverGone() const { return m_serverGone.load(); }
    /** The server's reason for shutting the client down (valid once serverGone()). */
    std::string shutdownReason() const;

private:
    static int onProcess(jack_nframes_t frames, void* self);
    static int onBufferSize(jack_nframes_t frames, void* self);
    static int onSampleRate(jack_nframes_t rate, void* self);
    static int onXrun(void* self);
    static void onShutdown(jack_status_t code, const char* reason, void* self);

    AudioEngine& m_engine;
    jack_client_t* m_client = nullptr;
    jack_port_t* m_inputs[2] = {};
    jack_port_t* m_outputs[2] = {};
    jack_port_t* m_midi = nullptr;
    bool m_active = false;
    bool m_watchRealtime = false;

    std::atomic<std::uint64_t> m_xruns{0};
    std::atomic<std::uint32_t> m_startFrame{0};
    std::atomic<std::uint32_t> m_starts{0};
    std::atomic<bool> m_serverGone{false};
    char m_reason[256] = {};
};

} // namespace marrowtone
