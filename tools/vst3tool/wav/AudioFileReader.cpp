/*
 * Opens a RIFF WAVE file, checks its format and reads its samples as floats, one block at a time.
 * The constructor walks the chunks up to the first "data" chunk. It records the channel count,
 * sample rate, sample format and frame count, and leaves the stream at the first sample byte.
 * read() carries on from that position. It turns each block of interleaved samples into one float
 * buffer per channel and counts framesLeft down, so reading stops at the end of the data chunk
 * even if other chunks follow it. Source holds the stream and a scratch buffer that every read()
 * reuses.
 */
#include "AudioFileReader.h"

#include "ToolError.h"

#include "PathText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <string>

namespace vst3tool
{

using vst3host::PathText;

// Reader state that stays between read() calls: the stream position, the sample width and the
// frames still owed.
struct AudioFileReader::Source
{
    std::ifstream stream;
    int bytesPerSample = 0;
    // Frames not yet handed out; read() never asks the stream for more than this, so bytes after
    // the data chunk are never decoded.
    std::int64_t framesLeft = 0;
    std::vector<unsigned char> bytes; // one block of raw sample data
};

namespace
{

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Puts four bytes together low byte first, whatever the host's byte order; for example 01 02 00 00
// gives 513.
std::uint32_t little32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t little16(const unsigned char* p)
{
    // Builds the value as an int, then cuts it to 16 bits.
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Integer samples scaled as libsndfile scales them: the sample left-aligned in 32 bits, divided by 2^31.
float fromInteger(std::int32_t leftAligned)
{
    // For example, the 16-bit sample 0x4000 becomes 0x40000000 and gives 0.5; the lowest value,
    // -2^31, gives exactly -1.0, and the highest stays just below 1.0.
    return static_cast<float>(leftAligned) * (1.0f / 2147483648.0f);
}

float decode(const unsigned char* p, SampleFormat format)
{
    switch (format)
    {
    case SampleFormat::PcmU8:
        // 8-bit WAV samples are unsigned with 128 as silence: 0 gives -1.0 and 255 gives 127/128.
        return static_cast<float>(static_cast<int>(p[0]) - 128) * (1.0f / 128.0f);
    case SampleFormat::Pcm16:
        // The shift puts the 16-bit sign bit in bit 31, so the cast to int32 keeps the sign.
        return fromInteger(static_cast<std::int32_t>(static_cast<std::uint32_t>(little16(p)) << 16));
    case SampleFormat::Pcm24:
        // The three bytes fill bits 8 to 31 and the low byte stays zero; bytes 00 00 80 give
        // 0x80000000, which is -1.0.
        return fromInteger(static_cast<std::int32_t>((static_cast<std::uint32_t>(p[0]) << 8) |
                                                     (static_cast<std::uint32_t>(p[1]) << 16) |
                                                     (static_cast<std::uint32_t>(p[2]) << 24)));
    case SampleFormat::Pcm32:
        return fromInteger(static_cast<std::int32_t>(little32(p)));
    case SampleFormat::Float32:
    {
        // The bit pattern is copied with memcpy, not cast, so the float gets exactly the stored
        // bits.
        const std::uint32_t bits = little32(p);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    case SampleFormat::Float64:
    {
        const std::uint64_t bits =
            static_cast<std::uint64_t>(little32(p)) | static_cast<std::uint64_t>(little32(p + 4)) << 32;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // Double samples are narrowed to float here, so any precision beyond float's is dropped.
        return static_cast<float>(value);
    }
    case SampleFormat::Other:
        break;
    }
    // Other gives silence here; the constructor rejects Other, so read() never takes this path.
    return 0.0f;
}

// Integer tag 1 is accepted at 8, 16, 24 or 32 bits, and float tag 3 at 32 or 64 bits. Any other
// pair gives Other, for example tag 1 with 12 bits or tag 3 with 16 bits.
SampleFormat formatOf(std::uint16_t tag, int bits)
{
    if (tag == kFormatPcm)
        switch (bits)
        {
        case 8:
            return SampleFormat::PcmU8;
        case 16:
            return SampleFormat::Pcm16;
        case 24:
            return SampleFormat::Pcm24;
        case 32:
            return SampleFormat::Pcm32;
        default:
            break;
        }
    if (tag == kFormatFloat && bits == 32)
        return SampleFormat::Float32;
    if (tag == kFormatFloat && bits == 64)
        return SampleFormat::Float64;
    return SampleFormat::Other;
}

} // namespace

AudioFileReader::AudioFileReader(const std::filesystem::path& path)
    : m_path(path), m_source(std::make_unique<Source>())
{
    const std::string name = "'" + PathText::toUtf8(path) + "'";
    std::error_code ec;
    // The error_code overloads clear ec when they succeed, so the ec checked after the open only
    // shows whether file_size worked.
    if (std::filesystem::is_directory(path, ec))
        throw ToolError("cannot read " + name + ": it is a folder");
    if (!std::filesystem::exists(path, ec))
        throw ToolError("cannot read " + name + ": no such file");
    const auto fileSize = static_cast<std::int64_t>(std::filesystem::file_size(path, ec));
    std::ifstream& in = m_source->stream;
    in.open(path, std::ios::binary);
    if (!in || ec)
        throw ToolError("cannot read " + name + ": the file cannot be opened");

    // Twelve bytes: "RIFF", a size that is ignored, then "WAVE".
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size()) ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        throw ToolError("cannot read " + name + ": not a WAV file (RIFF WAVE)");

    bool haveFormat = false;
    int blockAlign = 0;
    int bits = 0;
    std::uint16_t tag = 0;
    // One pass per chunk until a "data" chunk returns; running off the end of the file makes the
    // header read fail and throw.
    for (;;)
    {
        std::array<unsigned char, 8> header{};
        if (!in.read(reinterpret_cast<char*>(header.data()), header.size()))
            throw ToolError("cannot read " + name + ": no audio data in the WAV file");
        const std::uint32_t size = little32(header.data() + 4);
        // start is where the chunk body begins; both the skip and the available-byte count work
        // from it.
        const std::int64_t start = static_cast<std::int64_t>(in.tellg());
        if (std::memcmp(header.data(), "fmt ", 4) == 0)
        {
            std::array<unsigned char, 40> fmt{};
            // At most 40 bytes are read; whatever is longer is passed over by the seek at the
            // bottom, which works from the declared size.
            const auto length = std::min<std::uint32_t>(size, fmt.size());
            // A chunk of 16 to 39 bytes is read only that far, and the rest of the fmt array stays
            // zero.
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt.data()), length))
                throw ToolError("cannot read " + name + ": damaged format chunk");
            tag = little16(fmt.data());
            m_channels = little16(fmt.data() + 2);
            // The rate is capped at INT32_MAX so the cast cannot wrap; 0xFFFFFFFF becomes
            // 2147483647.
            m_sampleRate = static_cast<int>(std::min<std::uint32_t>(little32(fmt.data() + 4), 0x7FFFFFFF));
            blockAlign = little16(fmt.data() + 12);
            bits = little16(fmt.data() + 14);
            // Only a full 40-byte extensible chunk is unwrapped; a shorter one keeps tag 0xFFFE,
            // which formatOf turns into Other.
            if (tag == kFormatExtensible && size >= 40)
                tag = little16(fmt.data() + 24); // the sub-format's first two bytes
            haveFormat = true;
        }
        else if (std::memcmp(header.data(), "data", 4) == 0)
        {
            if (!haveFormat)
                throw ToolError("cannot read " + name + ": the audio data comes before its format");
            // A streamed file may give no size or a size beyond its end: take what is there.
            const std::int64_t available =
                std::min<std::int64_t>(size, std::max<std::int64_t>(0, fileSize - start));
            m_format = formatOf(tag, bits);
            if (m_format == SampleFormat::Other)
                throw ToolError("unsupported input " + name + ": WAV format " + std::to_string(tag) +
                                " with " + std::to_string(bits) +
                                "-bit samples (integer 8, 16, 24, 32 or float 32, 64 bits)");
            if (m_channels < 1 || m_channels > kMaxChannels)
                throw ToolError("unsupported input " + name + ": " + std::to_string(m_channels) +
                                " channels (1 to " + std::to_string(kMaxChannels) + " supported)");
            if (m_sampleRate <= 0)
                throw ToolError("unsupported input " + name + ": no valid sample rate");
            // formatOf accepted only 8 to 64 bits, so this is at least 1.
            m_source->bytesPerSample = bits / 8;
            // Requiring blockAlign to be the exact frame size keeps the division below from being
            // by zero and makes read()'s frame stride match the file; stereo 24-bit needs 6.
            if (blockAlign != m_channels * m_source->bytesPerSample)
                throw ToolError("cannot read " + name + ": damaged format chunk (block size " +
                                std::to_string(blockAlign) + ")");
            // A trailing partial frame is dropped: 956 bytes at 6 per frame gives 159 frames and
            // leaves 2 bytes unused.
            m_frames = available / blockAlign;
            m_source->framesLeft = m_frames;
            // The stream is left at the first sample byte, which read() depends on.
            return;
        }
        // Every other chunk is skipped; chunks are padded to an even size.
        in.seekg(start + static_cast<std::int64_t>(size) + (size & 1u));
        if (!in)
            throw ToolError("cannot read " + name + ": no audio data in the WAV file");
    }
}

AudioFileReader::~AudioFileReader() = default;

// The caller must pass at least m_channels vectors, each with room for maxFrames values, because
// they are written through data() and never resized. Returns the number of frames written, or 0
// once the data is used up.
int AudioFileReader::read(std::vector<std::vector<float>>& channels, int maxFrames)
{
    // A negative maxFrames counts as 0, and the result is capped at framesLeft, so it always fits
    // in an int.
    const int frames = static_cast<int>(std::min<std::int64_t>(std::max(maxFrames, 0), m_source->framesLeft));
    if (frames <= 0)
        return 0;
    const int sampleBytes = m_source->bytesPerSample;
    const std::size_t frameBytes =
        static_cast<std::size_t>(sampleBytes) * static_cast<std::size_t>(m_channels);
    // Sized for whole frames only; the buffer is kept from call to call.
    m_source->bytes.resize(static_cast<std::size_t>(frames) * frameBytes);
    // The frame count came from the file size seen when the file was opened, so a short read here
    // means the file is now shorter than it was then.
    if (!m_source->stream.read(reinterpret_cast<char*>(m_source->bytes.data()),
                               static_cast<std::streamsize>(m_source->bytes.size())))
        throw ToolError("cannot read '" + PathText::toUtf8(m_path) + "': the file ends early");
    // Counted down only after a full read, so a throw leaves framesLeft as it was.
    m_source->framesLeft -= frames;

    // Splits the interleaved frames: sample i of channel c sits at i * frameBytes + c *
    // sampleBytes; in stereo 16-bit, sample 2 of channel 1 is at byte 10.
    for (int c = 0; c < m_channels; ++c)
    {
        float* out = channels[static_cast<std::size_t>(c)].data();
        const unsigned char* in =
            m_source->bytes.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(sampleBytes);
        for (int i = 0; i < frames; ++i)
            out[i] = decode(in + static_cast<std::size_t>(i) * frameBytes, m_format);
    }
    return frames;
}

} // namespace vst3tool
