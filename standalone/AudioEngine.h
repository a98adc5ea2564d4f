#pragma once

#include "ControllerMap.h"
#include "MidiInput.h"

#include "ChangeRing.h"

#include <atomic>
#include <cstdint>
#include <span>

namespace vst3host
{
class PluginInstance;
}

namespace marrowtone
{

/** The audio side of the program: one period of JACK audio and MIDI through the plug-in.

    The audio thread calls processPeriod() with the period the server gives; it allocates nothing
    and takes no lock. Editor edits reach it through a lock-free ring (pushEdit, UI thread);
    MIDI messages become parameter changes through the ControllerMap and go back to the UI thread
    through another ring (popMidiChange), so the controller follows them.

    Format changes (period, sample rate) are requested from the server's callbacks (request)
    and carried out on the UI thread (prepare): the audio thread is shut out and outputs
    silence, the plug-in is deactivated, set up and activated again, then let back in. Until
    then every period whose size differs from the set-up one is silence too. */
class AudioEngine
{
public:
    using Change = vst3validate::ChangeRing::Change;

    explicit AudioEngine(vst3host::PluginInstance& plugin);
    ~AudioEngine();

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // ---- UI thread ------------------------------------------------------------------------------

    void setControllerMap(const ControllerMap& map) { m_controllers = map; }

    /** Shuts the audio thread out (it outputs silence), deactivates, sets the plug-in up for
        this format, activates it again and settles it with one second of silence (at least 16
        periods, output dropped: the valves' bias and the smoothed controls come to rest, so the
        first note meets the amplifier as it stays and nothing thumps), then lets the audio
        thread back in. Throws StandaloneError when the plug-in refuses. */
    void prepare(double sampleRate, std::int32_t frames);
    /** Shuts the audio thread out and deactivates the plug-in. */
    void stop();

    /** Whether the server asked for a format other than the prepared one. */
    bool formatChangePending() const;
    double requestedSampleRate() const { return m_requestedRate.load(); }
    std::int32_t requestedFrames() const { return m_requestedFrames.load(); }
    double preparedSampleRate() const { return m_preparedRate.load(); }
    std::int32_t preparedFrames() const { return m_preparedFrames.load(); }

    /** An edit made in the editor, for the next period. False when the ring is full. */
    bool pushEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value);
    /** A parameter change a MIDI message made, for the controller. */
    bool popMidiChange(Change& change) { return m_fromAudio.pop(change); }

    /** Periods processed through the plug-in, and periods left silent. */
    std::uint64_t processedPeriods() const { return m_processed.load(std::memory_order_relaxed); }
    std::uint64_t silentPeriods() const { return m_silent.load(std::memory_order_relaxed); }

    // ---- Server callbacks (any thread) ----------------------------------------------------------

    void request(double sampleRate, std::int32_t frames);
    void requestFrames(std::int32_t frames) { m_requestedFrames.store(frames); }
    void requestSampleRate(double sampleRate) { m_requestedRate.store(sampleRate); }

    // ---- Audio thread ---------------------------------------------------------------------------

    /** True when the plug-in played the period, false when it was left silent. */
    bool processPeriod(std::int32_t frames, std::span<float* const> inputs, std::span<float* const> outputs,
                       const MidiInput* midi);
    /** True once for the first period played after each prepare(). */
    bool firstPeriodSincePrepare() { return m_fresh.exchange(false); }

private:
    enum State : int
    {
        Stopped,
        Running
    };

    void shutOut();
    void settle(std::int32_t frames, double sampleRate);
    static void silence(std::int32_t frames, std::span<float* const> outputs);

    vst3host::PluginInstance& m_plugin;
    ControllerMap m_controllers;
    vst3validate::ChangeRing m_toAudio;
    vst3validate::ChangeRing m_fromAudio;

    std::atomic<int> m_state{Stopped};
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_fresh{false};
    std::atomic<double> m_requestedRate{0};
    std::atomic<std::int32_t> m_requestedFrames{0};
    std::atomic<double> m_preparedRate{0};
    std::atomic<std::int32_t> m_preparedFrames{0};
    std::atomic<std::uint64_t> m_processed{0};
    std::atomic<std::uint64_t> m_silent{0};
};

} // namespace marrowtone
