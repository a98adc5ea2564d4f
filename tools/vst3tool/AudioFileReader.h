#pragma once

#include "SampleFormat.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace vst3tool
{

/** Reads an audio file block by block as 32-bit float channels. Throws ToolError with a one-line
    reason when the file cannot be opened or has no usable audio.

    Two implementations behind this one interface, chosen by the build: sndfile/ reads every
    format libsndfile knows (Linux); wav/ is our own reader of RIFF WAV files with 8-, 16-, 24- or
    32-bit integer or 32- or 64-bit float samples (Windows, where there is no libsndfile). Both
    give the same floats for the same file. */
class AudioFileReader
{
public:
    static constexpr int kMaxChannels = 64;

    explicit AudioFileReader(const std::filesystem::path& path);
    ~AudioFileReader();

    AudioFileReader(const AudioFileReader&) = delete;
    AudioFileReader& operator=(const AudioFileReader&) = delete;

    int channels() const { return m_channels; }
    int sampleRate() const { return m_sampleRate; }
    std::int64_t frames() const { return m_frames; }
    SampleFormat format() const { return m_format; }

    /** Reads up to `maxFrames` frames into `channels` (one vector per channel, each at least
        `maxFrames` long). Returns the number of frames read; 0 at the end. Throws on a read error. */
    int read(std::vector<std::vector<float>>& channels, int maxFrames);

private:
    struct Source; // the open file, as the implementation keeps it

    std::filesystem::path m_path;
    std::unique_ptr<Source> m_source;
    int m_channels = 0;
    int m_sampleRate = 0;
    std::int64_t m_frames = 0;
    SampleFormat m_format = SampleFormat::Other;
    std::vector<float> m_interleaved;
};

} // namespace vst3tool
