#pragma once

namespace vst3tool
{

/** How an audio file stores its samples, as far as a WAV file can keep it. */
enum class SampleFormat
{
    PcmU8,   ///< 8-bit unsigned integer
    Pcm16,   ///< 16-bit integer
    Pcm24,   ///< 24-bit integer
    Pcm32,   ///< 32-bit integer
    Float32, ///< 32-bit IEEE float
    Float64, ///< 64-bit IEEE float
    Other    ///< anything else (compressed, 8-bit signed, ...): written as 32-bit float
};

} // namespace vst3tool
