/*
 * Runs two JACK clients for the tests. The feeder's process callback plays a signal and sends
 * MIDI, and the recorder's callback copies its inputs into fixed buffers at each cycle's
 * frame-time offset from its first cycle. Test threads and callbacks meet only through atomic
 * flags: play() and sendMidi() set a request, the feeder callback takes it at the start of a cycle
 * and clears it, and the caller polls until it is cleared. play() then polls the recorder's end
 * frame until the signal and its tail have been heard. Cycles whose frame time does not follow the
 * previous one are counted as gaps.
 */
#include "AudioProbe.h"

#include "JackServer.h"

#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <thread>

namespace
{
// JackNoStartServer makes opening fail, and so throw, when no server is already running, instead
// of starting one.
jack_client_t* open(const char* name)
{
    jack_status_t status{};
    jack_client_t* client = jack_client_open(name, JackNoStartServer, &status);
    if (client == nullptr)
        throw std::runtime_error(std::string("the test client ") + name + " cannot open");
    return client;
}

void waitUntil(const std::function<bool()>& done, const char* what)
{
    // Polls every 5 ms and gives up after 30 seconds with an exception naming what was awaited.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > end)
            throw std::runtime_error(std::string("timed out waiting for ") + what);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
} // namespace

AudioProbe::AudioProbe(std::size_t capacityFrames)
{
    // The recording buffers get their full size before the clients are activated, because the
    // recorder callback writes into them and never resizes them.
    m_recording[0].assign(capacityFrames, 0.0f);
    m_recording[1].assign(capacityFrames, 0.0f);
    m_feeder = open("probe_feed");
    m_recorder = open("probe_record");
    m_out[0] = jack_port_register(m_feeder, "out_left", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    m_out[1] = jack_port_register(m_feeder, "out_right", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    m_midi = jack_port_register(m_feeder, "midi_out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    m_in[0] = jack_port_register(m_recorder, "in_left", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    m_in[1] = jack_port_register(m_recorder, "in_right", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    // Callbacks are set before jack_activate, as JACK requires; passing `this` lets the static
    // callbacks reach the probe's state.
    jack_set_process_callback(m_feeder, onFeed, this);
    jack_set_process_callback(m_recorder, onRecord, this);
    jack_activate(m_feeder);
    jack_activate(m_recorder);
}

AudioProbe::~AudioProbe()
{
    // Closing both clients stops their callbacks before the members they use are destroyed.
    jack_client_close(m_feeder);
    jack_client_close(m_recorder);
}

std::string AudioProbe::feederPort(int channel) const
{
    return jack_port_name(m_out[channel]);
}

std::string AudioProbe::midiPort() const
{
    return jack_port_name(m_midi);
}

std::string AudioProbe::recorderPort(int channel) const
{
    return jack_port_name(m_in[channel]);
}

std::vector<std::string> AudioProbe::connections(const std::string& port) const
{
    std::vector<std::string> names;
    // The lookup goes through the feeder client, but any port on the server can be named; an
    // unknown name gives an empty list.
    jack_port_t* handle = jack_port_by_name(m_feeder, port.c_str());
    if (handle == nullptr)
        return names;
    if (const char** list = jack_port_get_all_connections(m_feeder, handle))
    {
        for (const char** p = list; *p != nullptr; ++p)
            names.emplace_back(*p);
        jack_free(list);
    }
    // Sorting makes the result independent of the order in which JACK reports connections.
    std::sort(names.begin(), names.end());
    return names;
}

bool AudioProbe::connect(const std::string& from, const std::string& to) const
{
    return jack_connect(m_feeder, from.c_str(), to.c_str()) == 0;
}

int AudioProbe::onFeed(std::uint32_t frames, void* self)
{
    auto& probe = *static_cast<AudioProbe*>(self);
    float* out[2] = {static_cast<float*>(jack_port_get_buffer(probe.m_out[0], frames)),
                     static_cast<float*>(jack_port_get_buffer(probe.m_out[1], frames))};
    // A request is taken only when nothing is playing, so the start frame is this cycle's first
    // frame and the signal's first sample goes out in this cycle.
    if (probe.m_playRequested.load() && !probe.m_playing.load())
    {
        probe.m_position = 0;
        probe.m_startFrame.store(jack_last_frame_time(probe.m_feeder));
        // m_startFrame is stored before m_playRequested is cleared, so play(), which waits for the
        // clear, reads the new start frame.
        probe.m_playRequested.store(false);
        probe.m_playing.store(true);
    }
    for (int c = 0; c < 2; ++c)
    {
        // Outputs are zeroed every cycle, so silence goes out between and after signals.
        std::memset(out[c], 0, sizeof(float) * frames);
        if (probe.m_playing.load())
        {
            const auto& signal = probe.m_signal[c];
            // n is the part of the signal left for this cycle and never goes below zero. With 1000
            // samples, position 512 and 512 frames, it is 488; at position 1024 it is 0.
            const std::size_t n =
                std::min<std::size_t>(frames, signal.size() - std::min(signal.size(), probe.m_position));
            std::memcpy(out[c], signal.data() + probe.m_position, sizeof(float) * n);
        }
    }
    if (probe.m_playing.load())
    {
        probe.m_position += frames;
        // Playing ends by the left channel's length; a shorter right channel has already run out
        // to zeros through n.
        if (probe.m_position >= probe.m_signal[0].size())
            probe.m_playing.store(false);
    }

    void* midi = jack_port_get_buffer(probe.m_midi, frames);
    // The MIDI buffer is cleared every cycle, so a message goes out only once, at frame 0 of its
    // cycle.
    jack_midi_clear_buffer(midi);
    if (probe.m_midiPending.load())
    {
        jack_midi_event_write(midi, 0, probe.m_midiMessage.data(), probe.m_midiSize);
        probe.m_midiPending.store(false);
    }
    return 0;
}

int AudioProbe::onRecord(std::uint32_t frames, void* self)
{
    auto& probe = *static_cast<AudioProbe*>(self);
    const std::uint32_t now = jack_last_frame_time(probe.m_recorder);
    // The first cycle fixes m_base. Later cycles are expected to start where the previous one
    // ended, and any other frame time counts as a gap.
    if (!probe.m_recordingStarted.load())
    {
        probe.m_base = now;
        probe.m_recordingStarted.store(true);
    }
    else if (now != probe.m_lastEnd.load())
        probe.m_gaps.fetch_add(1);
    // Unsigned subtraction keeps the offset right across a wrap of the 32-bit frame time.
    const std::uint32_t at = now - probe.m_base;
    for (int c = 0; c < 2; ++c)
    {
        const auto* in = static_cast<const float*>(jack_port_get_buffer(probe.m_in[c], frames));
        auto& recording = probe.m_recording[c];
        // A cycle that does not fit whole in the buffer is dropped, leaving zeros there.
        if (at + frames <= recording.size())
            std::memcpy(recording.data() + at, in, sizeof(float) * frames);
    }
    // m_lastEnd is stored after the copy, so a waiter that sees it reach a frame finds those
    // frames in the buffer.
    probe.m_lastEnd.store(now + frames);
    probe.m_heard.fetch_add(frames);
    return 0;
}

AudioProbe::Played AudioProbe::play(const std::vector<float>& left, const std::vector<float>& right,
                                    std::size_t tailFrames)
{
    // The signal vectors are replaced only while the feeder is idle, because the callback reads
    // them without a lock.
    waitUntil([&] { return !m_playing.load() && !m_playRequested.load(); }, "the feeder to be idle");
    m_signal[0] = left;
    m_signal[1] = right;
    // Gaps are counted from a snapshot taken before the request, so only gaps during this play are
    // reported.
    const auto gaps = m_gaps.load();
    m_playRequested.store(true);
    waitUntil([&] { return !m_playRequested.load(); }, "the signal to start");
    Played played;
    played.startFrame = m_startFrame.load();
    const std::uint32_t end = played.startFrame + static_cast<std::uint32_t>(left.size() + tailFrames);
    // The signed difference handles wrap: with end at 0xFFFFFF00 and m_lastEnd at 0x100, it is
    // 0x200, which is positive, so the wait ends.
    waitUntil([&] { return static_cast<std::int32_t>(m_lastEnd.load() - end) >= 0; }, "the recording");
    played.gaps = m_gaps.load() - gaps;
    return played;
}

void AudioProbe::sendMidi(const std::vector<std::uint8_t>& message)
{
    // Waiting first keeps a new message from overwriting one the callback has not yet sent.
    waitUntil([&] { return !m_midiPending.load(); }, "the MIDI port");
    // The message is cut to the three bytes m_midiMessage holds.
    m_midiSize = std::min(message.size(), m_midiMessage.size());
    std::copy_n(message.begin(), m_midiSize, m_midiMessage.begin());
    m_midiPending.store(true);
    waitUntil([&] { return !m_midiPending.load(); }, "the MIDI message to go out");
}

std::vector<float> AudioProbe::recorded(int channel, std::uint32_t start, std::size_t frames) const
{
    std::vector<float> out(frames, 0.0f);
    // A start before m_base wraps to a large offset, which yields only zeros.
    const std::uint32_t at = start - m_base;
    const auto& recording = m_recording[channel];
    for (std::size_t i = 0; i < frames && at + i < recording.size(); ++i)
        out[i] = recording[at + i];
    return out;
}

bool AudioProbe::holds(std::uint32_t start, std::size_t frames) const
{
    return std::size_t(start - m_base) + frames <= m_recording[0].size();
}

void AudioProbe::waitFrames(std::size_t frames) const
{
    // The target counts from the frames heard now, not from the start of the recording.
    const auto target = m_heard.load() + frames;
    waitUntil([&] { return m_heard.load() >= target; }, "the recorder to hear more");
}

bool AudioProbe::setBufferSize(std::uint32_t frames) const
{
    // The size is set through the feeder but applies to the whole server, and so also to the
    // program between feeder and recorder.
    return jack_set_buffer_size(m_feeder, frames) == 0;
}

std::uint32_t AudioProbe::bufferSize() const
{
    return jack_get_buffer_size(m_feeder);
}

std::uint32_t AudioProbe::frameTime() const
{
    return jack_frame_time(m_feeder);
}
