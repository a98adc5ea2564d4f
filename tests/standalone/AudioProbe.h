#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

typedef struct _jack_client jack_client_t;
typedef struct _jack_port jack_port_t;

// The test's own JACK clients around the program: a feeder (two audio outputs and a MIDI
// output) and a recorder (two audio inputs). The feeder plays a signal from the start of a
// cycle; the recorder keeps everything it hears from its first cycle, placed by the cycle's
// frame time. In a graph feeder -> program -> recorder JACK runs all three in one cycle, so the
// output at frame time T is the program's answer to the input at frame time T.
class AudioProbe
{
public:
    /** Records up to `capacityFrames` frames from its first cycle on (recorded() gives zeros
        beyond them). */
    explicit AudioProbe(std::size_t capacityFrames);
    ~AudioProbe();

    std::string feederPort(int channel) const;
    std::string midiPort() const;
    std::string recorderPort(int channel) const;

    /** The ports connected to a port (full names), sorted. */
    std::vector<std::string> connections(const std::string& port) const;

    /** Connects `from` to `to` (full port names); false when JACK refuses. */
    bool connect(const std::string& from, const std::string& to) const;

    struct Played
    {
        std::uint32_t startFrame = 0; ///< frame time of the signal's first sample
        std::uint64_t gaps = 0;       ///< cycles the recorder missed while it played
    };
    /** Plays the two channels from the next cycle on, waits until they and `tailFrames` more
        were recorded. */
    Played play(const std::vector<float>& left, const std::vector<float>& right, std::size_t tailFrames);

    /** Sends a MIDI message at the start of the next cycle and waits until it went out. */
    void sendMidi(const std::vector<std::uint8_t>& message);

    /** `frames` recorded frames from frame time `start` on (zeros where nothing was recorded). */
    std::vector<float> recorded(int channel, std::uint32_t start, std::size_t frames) const;
    /** Whether the recording reaches that far. */
    bool holds(std::uint32_t start, std::size_t frames) const;
    /** Waits until the recorder has heard `frames` more frames. */
    void waitFrames(std::size_t frames) const;

    bool setBufferSize(std::uint32_t frames) const;
    std::uint32_t bufferSize() const;
    std::uint32_t frameTime() const;

private:
    static int onFeed(std::uint32_t frames, void* self);
    static int onRecord(std::uint32_t frames, void* self);

    jack_client_t* m_feeder = nullptr;
    jack_client_t* m_recorder = nullptr;
    std::array<jack_port_t*, 2> m_out{};
    jack_port_t* m_midi = nullptr;
    std::array<jack_port_t*, 2> m_in{};

    // Feeder: the signal being played.
    std::vector<float> m_signal[2];
    std::atomic<bool> m_playRequested{false};
    std::atomic<bool> m_playing{false};
    std::size_t m_position = 0;
    std::atomic<std::uint32_t> m_startFrame{0};
    std::array<std::uint8_t, 3> m_midiMessage{};
    std::size_t m_midiSize = 0;
    std::atomic<bool> m_midiPending{false};

    // Recorder: frames placed by frame time relative to its first cycle.
    std::vector<float> m_recording[2];
    std::atomic<bool> m_recordingStarted{false};
    std::uint32_t m_base = 0;
    std::atomic<std::uint64_t> m_heard{0}; ///< frames heard in total
    std::atomic<std::uint32_t> m_lastEnd{0};
    std::atomic<std::uint64_t> m_gaps{0};
};
