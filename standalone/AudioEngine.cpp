/*
 * Runs the plug-in on the audio thread and changes its format on the UI thread, with m_state and
 * m_busy as the handshake between them. shutOut() marks the engine stopped and waits for any
 * period still inside the plug-in; prepare() then reconfigures and settles the plug-in and sets
 * Running again. processPeriod() drains editor edits into the plug-in's input changes, turns MIDI
 * into changes through the ControllerMap and echoes those back on the second ring. A period that
 * comes while stopped, or whose size differs from the prepared one, is written as silence and
 * counted.
 */
#include "AudioEngine.h"

#include "StandaloneError.h"

#include "AudioBuffers.h"
#include "PluginInstance.h"
#include "ResultName.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

namespace marrowtone
{

using namespace Steinberg;

AudioEngine::AudioEngine(vst3host::PluginInstance& plugin) : m_plugin(plugin) {}

AudioEngine::~AudioEngine()
{
    stop();
}

void AudioEngine::shutOut()
{
    // Sequentially consistent on both sides: either the audio thread sees Stopped, or this thread
    // sees it busy and waits until it has left the plug-in.
    m_state.store(Stopped);
    while (m_busy.load())
        std::this_thread::yield();
}

void AudioEngine::stop()
{
    shutOut();
    m_plugin.deactivate();
}

void AudioEngine::prepare(double sampleRate, std::int32_t frames)
{
    // Shutting out before deactivating keeps process() from running during setupProcessing and
    // activate; a throw below leaves the state Stopped, so periods stay silent.
    shutOut();
    m_plugin.deactivate();
    if (const auto result = m_plugin.setupProcessing(sampleRate, frames); result != kResultOk)
        throw StandaloneError("the plug-in cannot play at " + std::to_string(static_cast<long>(sampleRate)) +
                              " Hz with " + std::to_string(frames) +
                              "-frame periods (setupProcessing: " + vst3host::resultName(result) + ")");
    if (const auto result = m_plugin.activate(); result != kResultOk)
        throw StandaloneError("the plug-in refused to start (" + vst3host::resultName(result) + ")");
    // Settling runs here while Stopped is still set, so the audio thread cannot call process() at
    // the same time.
    settle(frames, sampleRate);
    m_preparedRate.store(sampleRate);
    m_preparedFrames.store(frames);
    // Edits made while it was out reach it with the next period; nothing is lost.
    m_fresh.store(true);
    m_state.store(Running);
}

void AudioEngine::settle(std::int32_t frames, double sampleRate)
{
    // One second of periods, rounded up, with at least 16: 48000 Hz at 256 frames gives
    // ceil(187.5) = 188, while 48000 Hz at 4096 frames gives 12, which is raised to 16.
    const auto periods =
        std::max<std::int64_t>(16, static_cast<std::int64_t>(std::ceil(sampleRate / frames)));
    vst3host::AudioBuffers silentIn(2, static_cast<std::size_t>(frames));
    vst3host::AudioBuffers dropped(2, static_cast<std::size_t>(frames));
    for (std::int64_t i = 0; i < periods; ++i)
        m_plugin.process(silentIn.pointers(), dropped.pointers(), frames);
}

bool AudioEngine::formatChangePending() const
{
    const double rate = m_requestedRate.load();
    const std::int32_t frames = m_requestedFrames.load();
    // Zero means the server has not asked yet, so nothing is pending; a request for 48000/256
    // against a prepared 44100/256 is pending.
    return rate > 0 && frames > 0 && (rate != m_preparedRate.load() || frames != m_preparedFrames.load());
}

void AudioEngine::request(double sampleRate, std::int32_t frames)
{
    m_requestedRate.store(sampleRate);
    m_requestedFrames.store(frames);
}

bool AudioEngine::pushEdit(Vst::ParamID id, Vst::ParamValue value)
{
    return m_toAudio.push({id, value});
}

void AudioEngine::silence(std::int32_t frames, std::span<float* const> outputs)
{
    // Null channel pointers are skipped, and a negative frame count clears nothing.
    for (float* channel : outputs)
        if (channel != nullptr)
            std::memset(channel, 0, sizeof(float) * static_cast<std::size_t>(std::max(frames, 0)));
}

bool AudioEngine::processPeriod(std::int32_t frames, std::span<float* const> inputs,
                                std::span<float* const> outputs, const MidiInput* midi)
{
    // Raised before the state is read and lowered before silencing or returning, so shutOut()
    // waits only for a period that actually reaches the plug-in.
    m_busy.store(true);
    if (m_state.load() != Running || frames != m_preparedFrames.load(std::memory_order_relaxed) ||
        frames <= 0)
    {
        m_busy.store(false);
        silence(frames, outputs);
        m_silent.fetch_add(1, std::memory_order_relaxed);
        return false;
    }

    auto& changes = m_plugin.inputChanges();
    Change edit{};
    // Every edit queued since the last period lands at sample offset 0.
    while (m_toAudio.pop(edit))
        changes.add(edit.id, 0, edit.value);

    if (midi != nullptr)
    {
        const std::uint32_t count = midi->count();
        MidiInput::Message message;
        for (std::uint32_t i = 0; i < count; ++i)
        {
            if (!midi->get(i, message))
                continue;
            const auto change = m_controllers.translate(message.data, message.size);
            if (change.id == ControllerMap::kNone)
                continue;
            // A MIDI time past the end of the period is clamped to its last frame; frames is
            // positive here, so frames - 1 is never negative.
            const auto offset = static_cast<int32>(std::min<std::uint32_t>(message.offset, frames - 1));
            changes.add(change.id, offset, change.value);
            m_fromAudio.push({change.id, change.value});
        }
    }

    m_plugin.process(inputs, outputs, frames);
    m_processed.fetch_add(1, std::memory_order_relaxed);
    m_busy.store(false);
    return true;
}

} // namespace marrowtone
