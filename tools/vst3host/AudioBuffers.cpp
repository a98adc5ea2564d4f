/*
 * Allocates zeroed per-channel sample vectors and records each one's data pointer; fill overwrites
 * samples in place, so those pointers stay valid.
 */
#include "AudioBuffers.h"

#include <algorithm>

namespace vst3host
{

AudioBuffers::AudioBuffers(std::size_t channels, std::size_t frames)
    : m_data(channels, std::vector<float>(frames, 0.0f)), m_frames(frames)
{
    for (auto& channel : m_data)
        m_pointers.push_back(channel.data());
}

void AudioBuffers::fill(float value)
{
    for (auto& channel : m_data)
        std::fill(channel.begin(), channel.end(), value);
}

} // namespace vst3host
