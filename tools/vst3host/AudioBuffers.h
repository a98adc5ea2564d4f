#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace vst3host
{

/** Owned, non-interleaved 32-bit audio: `channels` buffers of `frames` samples, with the array
    of channel pointers that PluginInstance::process takes. */
class AudioBuffers
{
public:
    AudioBuffers() = default;
    AudioBuffers(std::size_t channels, std::size_t frames);

    // The pointer array refers into the channel storage: moving keeps it valid, copying would not.
    AudioBuffers(const AudioBuffers&) = delete;
    AudioBuffers& operator=(const AudioBuffers&) = delete;
    AudioBuffers(AudioBuffers&&) = default;
    AudioBuffers& operator=(AudioBuffers&&) = default;

    std::size_t channels() const { return m_data.size(); }
    std::size_t frames() const { return m_frames; }

    std::span<float> channel(std::size_t index) { return m_data[index]; }
    std::span<const float> channel(std::size_t index) const { return m_data[index]; }

    /** One pointer per channel, for process(). */
    std::span<float* const> pointers() { return m_pointers; }

    void fill(float value);

private:
    std::vector<std::vector<float>> m_data;
    std::vector<float*> m_pointers;
    std::size_t m_frames = 0;
};

} // namespace vst3host
