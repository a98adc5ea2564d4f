#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct sf_private_tag;

namespace vst3tool
{

/** Reads an audio file (any format libsndfile knows) block by block as 32-bit float channels.
    Throws ToolError with a one-line reason when the file cannot be opened or has no usable audio. */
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
    int format() const { return m_format; } ///< libsndfile SF_FORMAT_* (major | subtype)

    /** Reads up to `maxFrames` frames into `channels` (one vector per channel, each at least
        `maxFrames` long). Returns the number of frames read; 0 at the end. Throws on a read error. */
    int read(std::vector<std::vector<float>>& channels, int maxFrames);

private:
    std::filesystem::path m_path;
    sf_private_tag* m_file = nullptr;
    int m_channels = 0;
    int m_sampleRate = 0;
    std::int64_t m_frames = 0;
    int m_format = 0;
    std::vector<float> m_interleaved;
};

} // namespace vst3tool
