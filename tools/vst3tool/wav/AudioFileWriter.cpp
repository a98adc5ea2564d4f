/*
 * Writes a WAV file to a hidden temporary file next to the target, then renames it onto the target
 * when commit() is called. The constructor chooses the sample format and writes a header whose
 * size fields are zero. Each write() appends interleaved, encoded frames and adds to the frame
 * total. commit() adds the pad byte, fills in the RIFF, fact and data sizes, closes the file and
 * renames it. Any failure, or destroying an uncommitted writer, removes the temporary file. A
 * process-wide armed path lets the handler that removeTemporaryOnSignals installs delete the
 * temporary file when the process is interrupted or crashes.
 */
#include "AudioFileWriter.h"

#include "ToolError.h"

#include "PathText.h"

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <random>
#include <string>

namespace vst3tool
{

using vst3host::PathText;

// The file is laid out as libsndfile lays out a WAV file without a PEAK chunk, so both writers give
// the same bytes: "fmt " (16 bytes), for float samples a "fact" chunk and a "PAD " chunk where
// the PEAK chunk would go, then "data" (with a pad byte when its size is odd).
struct AudioFileWriter::Sink
{
    // After the constructor, the stream stays at the end of the sample data until commit() seeks
    // back to fill in the sizes.
    std::ofstream stream;
    SampleFormat format = SampleFormat::Float32;
    int bytesPerSample = 4;
    std::uint32_t factOffset = 0; // where the frame count of the "fact" chunk goes (0: none)
    std::uint32_t dataOffset = 0; // where the "data" chunk's size goes
    // Running total over every write() call; commit() works out all three size fields from it.
    std::uint64_t frames = 0;
    // Scratch buffer for one write() call, cleared and reused each time.
    std::vector<unsigned char> bytes;
};

namespace
{

// The largest value a 32-bit RIFF size field can hold.
constexpr std::uint64_t kMaxRiffSize = 0xFFFFFFFFull;

// Appends the low byte first; the bytes count sets the width and drops higher bits, so 0x12345678
// with 2 bytes gives 78 56.
void putLittle(std::vector<unsigned char>& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Copies exactly four characters and no terminator.
void putTag(std::vector<unsigned char>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

// Other falls back to 32-bit float.
SampleFormat wavFormat(SampleFormat hint)
{
    return hint == SampleFormat::Other ? SampleFormat::Float32 : hint;
}

int bytesPerSample(SampleFormat format)
{
    switch (format)
    {
    case SampleFormat::PcmU8:
        return 1;
    case SampleFormat::Pcm16:
        return 2;
    case SampleFormat::Pcm24:
        return 3;
    case SampleFormat::Float64:
        return 8;
    case SampleFormat::Pcm32:
    case SampleFormat::Float32:
    case SampleFormat::Other:
        break;
    }
    // Pcm32, Float32 and Other all take 4 bytes.
    return 4;
}

bool isFloat(SampleFormat format)
{
    return format == SampleFormat::Float32 || format == SampleFormat::Float64;
}

// Integer samples as libsndfile makes them with clipping on: the float scaled to 32 bits, clipped
// and rounded to the nearest, then cut to the sample's width (the lower bits dropped).
std::int32_t toInteger(float value)
{
    // For example, 0.5 scales to 1073741824.
    const float scaled = value * 2147483648.0f;
    // 2147483647 cannot be held exactly in a float and becomes 2^31, so 1.0 and anything above it
    // clip to the top value.
    if (scaled >= 2147483647.0f)
        return 0x7FFFFFFF;
    if (scaled <= -2147483648.0f)
        return INT32_MIN;
    // NaN fails both comparisons above, so it is caught here and written as 0.
    if (std::isnan(scaled))
        return 0;
    // lrintf rounds in the current rounding mode, which is round-to-nearest unless changed.
    return static_cast<std::int32_t>(std::lrintf(scaled));
}

void encode(std::vector<unsigned char>& out, float value, SampleFormat format)
{
    switch (format)
    {
    case SampleFormat::PcmU8:
        // Keeps the top 8 bits and adds the unsigned offset: -1.0 gives -128 + 128 = 0, and 0.5
        // gives 64 + 128 = 192.
        out.push_back(static_cast<unsigned char>((toInteger(value) >> 24) + 128));
        return;
    case SampleFormat::Pcm16:
        // Keeps the top 16 bits, so 0.5 becomes 0x4000.
        putLittle(out, static_cast<std::uint32_t>(toInteger(value) >> 16), 2);
        return;
    case SampleFormat::Pcm24:
        // Keeps the top 24 bits.
        putLittle(out, static_cast<std::uint32_t>(toInteger(value) >> 8), 3);
        return;
    case SampleFormat::Pcm32:
        putLittle(out, static_cast<std::uint32_t>(toInteger(value)), 4);
        return;
    case SampleFormat::Float64:
    {
        // Widening float to double is exact, so the stored double equals the input.
        const double wide = value;
        std::uint64_t bits;
        std::memcpy(&bits, &wide, sizeof bits);
        putLittle(out, bits, 8);
        return;
    }
    case SampleFormat::Float32:
    case SampleFormat::Other:
    {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        putLittle(out, bits, 4);
        return;
    }
    }
}

// The temporary file of the open writer, for the signal handler (one writer at a time).
std::filesystem::path g_temporaryPath;
// The signal handler reads this flag; disarm() clears only the flag and leaves the path as it is.
std::atomic<bool> g_temporaryArmed = false;

void arm(const std::filesystem::path& path)
{
    // The path is stored before the flag is set, so the flag is true only once a path is in place.
    g_temporaryPath = path;
    g_temporaryArmed = true;
}

void disarm()
{
    g_temporaryArmed = false;
}

// Removes the temporary file if one is armed, then restores the default action and raises the
// signal again, so the process ends as that signal would normally end it.
extern "C" void removeTemporaryAndDie(int signal)
{
    if (g_temporaryArmed)
    {
        std::error_code ignored;
        std::filesystem::remove(g_temporaryPath, ignored);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Makes a hidden name in the target's folder, so commit's rename stays inside one folder:
// out/mix.wav gives something like out/.mix.wav.tmp-aB3x9Q. It tries up to 100 names and returns
// an empty path if each one exists or cannot be checked.
std::filesystem::path temporaryNextTo(const std::filesystem::path& target)
{
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::random_device seed;
    std::mt19937 random(seed());
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::string suffix = ".tmp-";
        for (int i = 0; i < 6; ++i)
            suffix.push_back(letters[random() % (sizeof letters - 1)]);
        std::filesystem::path name = folder / ".";
        name += target.filename();
        name += suffix;
        std::error_code ec;
        if (!std::filesystem::exists(name, ec) && !ec)
            return name;
    }
    return {};
}

} // namespace

AudioFileWriter::AudioFileWriter(const std::filesystem::path& target, int channels, int sampleRate,
                                 SampleFormat formatHint)
    : m_target(target), m_sink(std::make_unique<Sink>()), m_channels(channels)
{
    const std::string name = "'" + PathText::toUtf8(target) + "'";
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec))
        throw ToolError("cannot write " + name + ": it is a folder");
    // Up to 1024 channels and a rate of at least 1 Hz are accepted.
    if (channels < 1 || channels > 1024 || sampleRate < 1)
        throw ToolError("cannot write " + name + ": " + std::to_string(channels) + " channels at " +
                        std::to_string(sampleRate) + " Hz is not a valid WAV format");

    Sink& sink = *m_sink;
    sink.format = wavFormat(formatHint);
    sink.bytesPerSample = bytesPerSample(sink.format);

    m_temporary = temporaryNextTo(target);
    if (m_temporary.empty())
        throw ToolError("cannot write " + name + ": no temporary file name is free in its folder");
    // Armed before the open, so a signal during creation still removes whatever was created.
    arm(m_temporary);
    sink.stream.open(m_temporary, std::ios::binary | std::ios::trunc);
    if (!sink.stream)
    {
        disarm();
        throw ToolError("cannot write " + name + ": the file cannot be created");
    }

    // For example, stereo Float32 gives 8 bytes per frame.
    const std::uint32_t blockAlign = static_cast<std::uint32_t>(channels * sink.bytesPerSample);
    std::vector<unsigned char> header;
    putTag(header, "RIFF");
    putLittle(header, 0, 4); // filled in by commit()
    putTag(header, "WAVE");
    putTag(header, "fmt ");
    // The fmt chunk is always the plain 16-byte form.
    putLittle(header, 16, 4);
    // Format tag 3 for float and 1 for integer, the same tags the reader accepts.
    putLittle(header, isFloat(sink.format) ? 3 : 1, 2);
    putLittle(header, static_cast<std::uint32_t>(channels), 2);
    putLittle(header, static_cast<std::uint32_t>(sampleRate), 4);
    // Byte rate, for example 48000 Hz × 8 = 384000.
    putLittle(header, static_cast<std::uint32_t>(sampleRate) * blockAlign, 4);
    putLittle(header, blockAlign, 2);
    putLittle(header, static_cast<std::uint32_t>(8 * sink.bytesPerSample), 2);
    if (isFloat(sink.format))
    {
        putTag(header, "fact");
        putLittle(header, 4, 4);
        // The frame count is filled in by commit(). The header already holds bytes at this point,
        // so a real offset is never 0, which is why 0 can mean that there is no fact chunk.
        sink.factOffset = static_cast<std::uint32_t>(header.size());
        putLittle(header, 0, 4);
        putTag(header, "PAD ");
        // Stereo gives 8 + 16 = 24 zero bytes.
        const std::uint32_t padSize = 8 + 8 * static_cast<std::uint32_t>(channels);
        putLittle(header, padSize, 4);
        header.insert(header.end(), padSize, 0);
    }
    putTag(header, "data");
    // An integer header puts this at 40, with samples from byte 44; a stereo float header puts it
    // at 84, after the fact and PAD chunks.
    sink.dataOffset = static_cast<std::uint32_t>(header.size());
    putLittle(header, 0, 4);
    if (!sink.stream.write(reinterpret_cast<const char*>(header.data()),
                           static_cast<std::streamsize>(header.size())))
    {
        // The destructor does not run when a constructor throws, so the temporary file is removed
        // here.
        discard();
        throw ToolError("cannot write " + name + ": the file cannot be written");
    }
}

// A writer that is dropped without commit(), for example during an exception, removes its
// temporary file.
AudioFileWriter::~AudioFileWriter()
{
    if (!m_committed)
        discard();
}

// channels must hold m_channels pointers, each to at least frames samples; the samples are
// interleaved frame by frame.
void AudioFileWriter::write(const std::vector<const float*>& channels, int frames)
{
    if (frames <= 0)
        return;
    Sink& sink = *m_sink;
    // clear() keeps the capacity, so a steady block size does not reallocate.
    sink.bytes.clear();
    sink.bytes.reserve(static_cast<std::size_t>(frames) * static_cast<std::size_t>(m_channels) *
                       static_cast<std::size_t>(sink.bytesPerSample));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < m_channels; ++c)
            encode(sink.bytes, channels[static_cast<std::size_t>(c)][i], sink.format);
    sink.frames += static_cast<std::uint64_t>(frames);
    const std::uint64_t dataBytes = sink.frames * static_cast<std::uint64_t>(m_channels) *
                                    static_cast<std::uint64_t>(sink.bytesPerSample);
    // The extra 1 leaves room for a possible pad byte. With a stereo float header at 84 this
    // allows up to 4294967206 data bytes. The check comes before the stream write, so a block that
    // goes over the limit never reaches the file.
    if (sink.dataOffset + 4 + dataBytes + 1 > kMaxRiffSize)
        throw ToolError("cannot write '" + PathText::toUtf8(m_target) +
                        "': more audio than a WAV file can hold (4 GiB)");
    if (!sink.stream.write(reinterpret_cast<const char*>(sink.bytes.data()),
                           static_cast<std::streamsize>(sink.bytes.size())))
        throw ToolError("cannot write '" + PathText::toUtf8(m_target) + "': the file cannot be written");
}

// Call once, after the last write().
void AudioFileWriter::commit()
{
    Sink& sink = *m_sink;
    const std::uint64_t dataBytes = sink.frames * static_cast<std::uint64_t>(m_channels) *
                                    static_cast<std::uint64_t>(sink.bytesPerSample);
    // An odd data size needs a pad byte, for example mono 24-bit with 3 frames gives 9 bytes.
    if ((dataBytes & 1u) != 0)
        sink.stream.put('\0');
    // For example, stereo 16-bit with 1000 frames gives 4000 data bytes and a 4044-byte file, so
    // the RIFF field holds 4036.
    const std::uint64_t fileSize = sink.dataOffset + 4 + dataBytes + (dataBytes & 1u);

    // Seeks to a fixed offset and overwrites four bytes. These writes are not checked one by one;
    // a failure leaves the stream's error state set, and the check after close() sees it.
    auto patch = [&sink](std::uint32_t offset, std::uint64_t value)
    {
        std::vector<unsigned char> bytes;
        putLittle(bytes, value, 4);
        sink.stream.seekp(offset);
        sink.stream.write(reinterpret_cast<const char*>(bytes.data()), 4);
    };
    patch(4, fileSize - 8);
    if (sink.factOffset != 0)
        patch(sink.factOffset, sink.frames);
    patch(sink.dataOffset, dataBytes);
    sink.stream.close();
    if (!sink.stream)
    {
        discard();
        throw ToolError("cannot write '" + PathText::toUtf8(m_target) + "': the file cannot be written");
    }

    std::error_code ec;
    // The file is renamed only after it is closed and fully written, so the target never holds a
    // half-written file; if the rename fails, the temporary file is removed.
    std::filesystem::rename(m_temporary, m_target, ec);
    if (ec)
    {
        discard();
        throw ToolError("cannot write '" + PathText::toUtf8(m_target) + "': " + ec.message());
    }
    // After the rename the temporary path no longer exists, so the destructor skips discard() and
    // the handler is disarmed.
    m_committed = true;
    disarm();
}

// Installs the same handler for six signals; the handler acts only while a writer is armed.
void AudioFileWriter::removeTemporaryOnSignals()
{
    for (int signal : {SIGINT, SIGTERM, SIGSEGV, SIGFPE, SIGILL, SIGABRT})
        std::signal(signal, removeTemporaryAndDie);
}

// Can be called more than once: a second call finds the stream closed and the path empty, and does
// nothing.
void AudioFileWriter::discard() noexcept
{
    if (m_sink->stream.is_open())
        m_sink->stream.close();
    if (!m_temporary.empty())
    {
        std::error_code ignored;
        std::filesystem::remove(m_temporary, ignored);
        m_temporary.clear();
    }
    disarm();
}

} // namespace vst3tool
