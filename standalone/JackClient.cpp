/*
 * Opens a JACK client without starting a server, registers two audio inputs, two audio outputs and
 * one MIDI input, and routes the server's callbacks into the AudioEngine. The constructor seeds
 * the engine's requested format from the server, so the caller can prepare the engine before
 * activate(). The process callback hands each period's port buffers and a MidiInput view of the
 * MIDI buffer to processPeriod(). The buffer-size, sample-rate, xrun and shutdown callbacks only
 * store values in atomics or a fixed buffer, which other threads read later.
 */
#include "JackClient.h"

#include "AudioEngine.h"
#include "RealtimeWatch.h"
#include "StandaloneError.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <array>
#include <cstring>

namespace marrowtone
{

namespace
{

void quiet(const char*) {}

/** The MIDI port's buffer of one period as a MidiInput. */
class JackMidiBuffer final : public MidiInput
{
public:
    explicit JackMidiBuffer(void* buffer) : m_buffer(buffer) {}

    // A null buffer reads as having no messages, so get() is never asked about it.
    std::uint32_t count() const override { return m_buffer ? jack_midi_get_event_count(m_buffer) : 0; }

    bool get(std::uint32_t index, Message& message) const override
    {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, m_buffer, index) != 0)
            return false;
        message.offset = event.time;
        // The data points into the port buffer, which is valid only during this process callback.
        message.data = event.buffer;
        message.size = event.size;
        return true;
    }

private:
    void* m_buffer;
};

} // namespace

JackClient::JackClient(AudioEngine& engine) : m_engine(engine)
{
    // libjack prints several lines of its own when there is no server; the player gets ours.
    jack_set_error_function(quiet);
    jack_set_info_function(quiet);

    jack_status_t status{};
    // status separates a missing server from other refusals.
    m_client = jack_client_open(kClientName, JackNoStartServer, &status);
    if (m_client == nullptr)
    {
        if (status & JackServerFailed)
            throw StandaloneError("no JACK server is running: start one (jackd, QjackCtl) or use PipeWire's "
                                  "JACK support (pipewire-jack)");
        throw StandaloneError("the JACK server refused the client (status " +
                              std::to_string(static_cast<unsigned>(status)) + ")");
    }

    const std::array<const char*, 2> inNames{"in_left", "in_right"};
    const std::array<const char*, 2> outNames{"out_left", "out_right"};
    for (int i = 0; i < 2; ++i)
    {
        m_inputs[i] = jack_port_register(m_client, inNames[i], JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        m_outputs[i] =
            jack_port_register(m_client, outNames[i], JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    }
    m_midi = jack_port_register(m_client, "midi_in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    // If any registration fails, the client is closed here, because a destructor does not run for
    // a constructor that throws.
    if (!m_inputs[0] || !m_inputs[1] || !m_outputs[0] || !m_outputs[1] || !m_midi)
    {
        jack_client_close(m_client);
        m_client = nullptr;
        throw StandaloneError("the JACK server refused to register the program's ports");
    }

    // The callbacks are set before jack_activate(), and each one receives this object as its
    // argument.
    jack_set_process_callback(m_client, onProcess, this);
    jack_set_buffer_size_callback(m_client, onBufferSize, this);
    jack_set_sample_rate_callback(m_client, onSampleRate, this);
    jack_set_xrun_callback(m_client, onXrun, this);
    jack_on_info_shutdown(m_client, onShutdown, this);
    // Seeds the request with the server's current format, so formatChangePending() is already true
    // before the first prepare().
    m_engine.request(sampleRate(), bufferSize());
}

JackClient::~JackClient()
{
    if (m_client != nullptr)
    {
        deactivate();
        jack_client_close(m_client);
    }
}

std::string JackClient::name() const
{
    return jack_get_client_name(m_client);
}

double JackClient::sampleRate() const
{
    return static_cast<double>(jack_get_sample_rate(m_client));
}

std::int32_t JackClient::bufferSize() const
{
    return static_cast<std::int32_t>(jack_get_buffer_size(m_client));
}

std::vector<std::string> JackClient::inputPortNames() const
{
    return {jack_port_name(m_inputs[0]), jack_port_name(m_inputs[1])};
}

std::vector<std::string> JackClient::outputPortNames() const
{
    return {jack_port_name(m_outputs[0]), jack_port_name(m_outputs[1])};
}

std::string JackClient::midiPortName() const
{
    return jack_port_name(m_midi);
}

void JackClient::activate()
{
    if (jack_activate(m_client) != 0)
        throw StandaloneError("the JACK server refused to start the client");
    m_active = true;
}

void JackClient::deactivate()
{
    // Once the server has gone, nothing is deactivated through it; m_active is cleared either way.
    if (m_active && !m_serverGone.load())
        jack_deactivate(m_client);
    m_active = false;
}

std::string JackClient::shutdownReason() const
{
    // An empty buffer means no reason was given, or that no shutdown has happened.
    return m_reason[0] != '\0' ? std::string(m_reason) : std::string("no reason given");
}

int JackClient::onProcess(jack_nframes_t frames, void* self)
{
    auto& client = *static_cast<JackClient*>(self);
    // Read once, so begin() and end() stay paired even if watchRealtime() changes during the
    // period.
    const bool watch = client.m_watchRealtime;
    if (watch)
        RealtimeWatch::begin();

    const jack_nframes_t n = frames;
    float* inputs[2];
    float* outputs[2];
    for (int i = 0; i < 2; ++i)
    {
        // Port buffers are fetched again each period because JACK hands out the buffers per cycle.
        inputs[i] = static_cast<float*>(jack_port_get_buffer(client.m_inputs[i], n));
        outputs[i] = static_cast<float*>(jack_port_get_buffer(client.m_outputs[i], n));
    }
    const JackMidiBuffer midi(jack_port_get_buffer(client.m_midi, n));
    // The && keeps firstPeriodSincePrepare() from using up its flag on a silent period, so the
    // recorded start is the first period the plug-in played.
    if (client.m_engine.processPeriod(static_cast<std::int32_t>(frames), inputs, outputs, &midi) &&
        client.m_engine.firstPeriodSincePrepare())
    {
        client.m_startFrame.store(jack_last_frame_time(client.m_client));
        client.m_starts.fetch_add(1);
    }

    if (watch)
        RealtimeWatch::end();
    return 0;
}

int JackClient::onBufferSize(jack_nframes_t frames, void* self)
{
    // Only the request is stored; the UI thread sees it through formatChangePending() and carries
    // out the change.
    static_cast<JackClient*>(self)->m_engine.requestFrames(static_cast<std::int32_t>(frames));
    return 0;
}

int JackClient::onSampleRate(jack_nframes_t rate, void* self)
{
    static_cast<JackClient*>(self)->m_engine.requestSampleRate(static_cast<double>(rate));
    return 0;
}

int JackClient::onXrun(void* self)
{
    static_cast<JackClient*>(self)->m_xruns.fetch_add(1, std::memory_order_relaxed);
    return 0;
}

void JackClient::onShutdown(jack_status_t, const char* reason, void* self)
{
    auto& client = *static_cast<JackClient*>(self);
    // Called from a thread of libjack's: copy the reason, raise the flag, nothing else.
    if (reason != nullptr)
    {
        // Copies at most 255 characters and then terminates explicitly, because strncpy leaves a
        // long reason unterminated.
        std::strncpy(client.m_reason, reason, sizeof client.m_reason - 1);
        client.m_reason[sizeof client.m_reason - 1] = '\0';
    }
    client.m_serverGone.store(true);
}

} // namespace marrowtone
