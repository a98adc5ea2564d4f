/*
 * Reads an audio file with libsndfile in blocks of float samples. The constructor opens the file,
 * checks its channel count and rate, and records its sample format. read then fills per-channel
 * buffers by de-interleaving what libsndfile returns. The SNDFILE handle lives in Source and is
 * closed by the destructor.
 */
#include "AudioFileReader.h"

#include "ToolError.h"

#include <sndfile.h>

namespace vst3tool
{

struct AudioFileReader::Source
{
    SNDFILE* file = nullptr;
};

namespace
{

SampleFormat sampleFormat(int format)
{
    // Only the subtype bits matter here; the container bits, such as WAV or AIFF, are masked off.
    switch (format & SF_FORMAT_SUBMASK)
    {
    case SF_FORMAT_PCM_U8:
        return SampleFormat::PcmU8;
    case SF_FORMAT_PCM_16:
        return SampleFormat::Pcm16;
    case SF_FORMAT_PCM_24:
        return SampleFormat::Pcm24;
    case SF_FORMAT_PCM_32:
        return SampleFormat::Pcm32;
    case SF_FORMAT_FLOAT:
        return SampleFormat::Float32;
    case SF_FORMAT_DOUBLE:
        return SampleFormat::Float64;
    default:
        return SampleFormat::Other;
    }
}

} // namespace

AudioFileReader::AudioFileReader(const std::filesystem::path& path) : m_path(path)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw ToolError("cannot read '" + path.string() + "': it is a folder");

    SF_INFO info{};
    m_source = std::make_unique<Source>();
    // When the constructor throws, the destructor does not run, so each failure path below closes
    // the file itself.
    SNDFILE*& file = m_source->file;
    file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
        throw ToolError("cannot read '" + path.string() + "': " + sf_strerror(nullptr));

    m_channels = info.channels;
    m_sampleRate = info.samplerate;
    m_frames = info.frames;
    m_format = sampleFormat(info.format);
    if (m_channels < 1 || m_channels > kMaxChannels)
    {
        sf_close(file);
        file = nullptr;
        throw ToolError("unsupported input '" + path.string() + "': " + std::to_string(info.channels) +
                        " channels (1 to " + std::to_string(kMaxChannels) + " supported)");
    }
    if (m_sampleRate <= 0)
    {
        sf_close(file);
        file = nullptr;
        throw ToolError("unsupported input '" + path.string() + "': no valid sample rate");
    }
}

AudioFileReader::~AudioFileReader()
{
    if (m_source && m_source->file != nullptr)
        sf_close(m_source->file);
}

int AudioFileReader::read(std::vector<std::vector<float>>& channels, int maxFrames)
{
    if (maxFrames <= 0)
        return 0;
    // The interleaved buffer holds frames × channels floats and is reused between calls.
    // `channels` must hold m_channels vectors of at least maxFrames samples each.
    m_interleaved.resize(static_cast<std::size_t>(maxFrames) * static_cast<std::size_t>(m_channels));
    SNDFILE* file = m_source->file;
    const sf_count_t got = sf_readf_float(file, m_interleaved.data(), maxFrames);
    // A zero count with no error is the end of the file; read then returns 0.
    if (got < 0 || (got == 0 && sf_error(file) != SF_ERR_NO_ERROR))
        throw ToolError("cannot read '" + m_path.string() + "': " + sf_strerror(file));

    const auto frames = static_cast<int>(got);
    for (int c = 0; c < m_channels; ++c)
    {
        float* out = channels[static_cast<std::size_t>(c)].data();
        // Channel c starts at offset c and repeats every m_channels floats: with 2 channels, frame
        // 3 of the second channel sits at index 7.
        const float* in = m_interleaved.data() + c;
        for (int i = 0; i < frames; ++i)
            out[i] = in[static_cast<std::size_t>(i) * static_cast<std::size_t>(m_channels)];
    }
    return frames;
}

} // namespace vst3tool
