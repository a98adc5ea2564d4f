/*
 * Writes a WAV file through libsndfile into a hidden temporary file in the target's folder. On
 * commit the temporary is renamed over the target, so the target either stays as it was or
 * receives the whole file. Samples arrive as per-channel float buffers and are interleaved before
 * each write. The temporary path is also kept in a global, so the handlers installed by
 * removeTemporaryOnSignals can delete it when a signal ends the process. On errors, discard and
 * the destructor remove it.
 */
#include "AudioFileWriter.h"

#include "ToolError.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sndfile.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vst3tool
{

struct AudioFileWriter::Sink
{
    SNDFILE* file = nullptr;
};

namespace
{

// Keeps the input's resolution in the output; Float32 and anything a WAV cannot hold become 32-bit
// float.
int wavSubtype(SampleFormat hint)
{
    switch (hint)
    {
    case SampleFormat::PcmU8:
        return SF_FORMAT_PCM_U8;
    case SampleFormat::Pcm16:
        return SF_FORMAT_PCM_16;
    case SampleFormat::Pcm24:
        return SF_FORMAT_PCM_24;
    case SampleFormat::Pcm32:
        return SF_FORMAT_PCM_32;
    case SampleFormat::Float64:
        return SF_FORMAT_DOUBLE;
    case SampleFormat::Float32:
    case SampleFormat::Other:
        break;
    }
    return SF_FORMAT_FLOAT;
}

std::string systemError()
{
    return std::strerror(errno);
}

// The temporary file of the open writer, for the signal handler (one writer at a time).
char g_temporaryPath[4096] = {};
// Read by the signal handler, hence sig_atomic_t; arm sets it only after the path has been copied
// in full.
volatile std::sig_atomic_t g_temporaryArmed = 0;

void arm(const std::filesystem::path& path)
{
    const std::string text = path.string();
    // A path too long for the buffer stays unarmed, so a signal then leaves that temporary behind.
    if (text.size() >= sizeof g_temporaryPath)
        return;
    std::memcpy(g_temporaryPath, text.c_str(), text.size() + 1);
    g_temporaryArmed = 1;
}

void disarm()
{
    g_temporaryArmed = 0;
}

// Uses only unlink, signal and raise. Restoring the default action and raising the signal again
// ends the process with the same signal it received.
extern "C" void removeTemporaryAndDie(int signal)
{
    if (g_temporaryArmed != 0)
        unlink(g_temporaryPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

AudioFileWriter::AudioFileWriter(const std::filesystem::path& target, int channels, int sampleRate,
                                 SampleFormat formatHint)
    : m_target(target), m_sink(std::make_unique<Sink>()), m_channels(channels)
{
    SNDFILE*& file = m_sink->file;
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec))
        throw ToolError("cannot write '" + target.string() + "': it is a folder");

    SF_INFO info{};
    info.channels = channels;
    info.samplerate = sampleRate;
    info.format = SF_FORMAT_WAV | wavSubtype(formatHint);
    // Checks channel count, rate and subtype together before any file is created, so a rejected
    // combination leaves nothing on disk.
    if (sf_format_check(&info) == 0)
        throw ToolError("cannot write '" + target.string() + "': " + std::to_string(channels) +
                        " channels at " + std::to_string(sampleRate) + " Hz is not a valid WAV format");

    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string pattern = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        throw ToolError("cannot write '" + target.string() + "': " + systemError());
    m_temporary = pattern;
    // Armed as soon as the file exists, before any step that can fail.
    arm(m_temporary);
    // Same umask read-and-restore as for the PNG writer: mkstemp's mode 0600 becomes 0666 minus
    // the umask.
    const mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0)
    {
        const std::string reason = systemError();
        close(fd);
        std::remove(m_temporary.c_str());
        disarm();
        throw ToolError("cannot write '" + target.string() + "': " + reason);
    }

    // SF_TRUE makes sf_close close the descriptor as well.
    file = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
    if (file == nullptr)
    {
        const std::string reason = sf_strerror(nullptr);
        close(fd);
        std::remove(m_temporary.c_str());
        disarm();
        throw ToolError("cannot write '" + target.string() + "': " + reason);
    }
    // Float samples beyond ±1 are clipped when they are converted to an integer subtype, instead
    // of wrapping around.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // No PEAK chunk: it carries the time of writing, so two renders of the same audio would differ.
    sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
}

AudioFileWriter::~AudioFileWriter()
{
    if (!m_committed)
        discard();
}

void AudioFileWriter::write(const std::vector<const float*>& channels, int frames)
{
    if (frames <= 0)
        return;
    // Frame i of channel c goes to index i × channels + c: with 2 channels, frame 3 of the second
    // channel lands at 7.
    m_interleaved.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(m_channels));
    for (int c = 0; c < m_channels; ++c)
    {
        const float* in = channels[static_cast<std::size_t>(c)];
        float* out = m_interleaved.data() + c;
        for (int i = 0; i < frames; ++i)
            out[static_cast<std::size_t>(i) * static_cast<std::size_t>(m_channels)] = in[i];
    }
    SNDFILE* file = m_sink->file;
    // A short write counts as a failure.
    if (sf_writef_float(file, m_interleaved.data(), frames) != frames)
        throw ToolError("cannot write '" + m_target.string() + "': " + sf_strerror(file));
}

void AudioFileWriter::commit()
{
    SNDFILE*& file = m_sink->file;
    // sf_close finishes the file, so its result is checked before the rename makes the file
    // visible under the target name.
    sf_write_sync(file);
    const int closeResult = sf_close(file);
    // Cleared at once so that discard does not close the handle a second time.
    file = nullptr;
    if (closeResult != 0)
    {
        discard();
        throw ToolError("cannot write '" + m_target.string() + "': " + sf_error_number(closeResult));
    }
    if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
    {
        const std::string reason = systemError();
        discard();
        throw ToolError("cannot write '" + m_target.string() + "': " + reason);
    }
    // m_committed keeps the destructor from discarding. After the rename the temporary name no
    // longer exists, so disarming follows.
    m_committed = true;
    disarm();
}

void AudioFileWriter::removeTemporaryOnSignals()
{
    // Crash signals are included as well, so a crash during a render does not leave the temporary
    // behind; std::signal replaces any handler set earlier for these signals.
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(signal, removeTemporaryAndDie);
}

// Each step clears what it released, so a second call does nothing.
void AudioFileWriter::discard() noexcept
{
    SNDFILE*& file = m_sink->file;
    if (file != nullptr)
    {
        sf_close(file);
        file = nullptr;
    }
    if (!m_temporary.empty())
    {
        std::remove(m_temporary.c_str());
        m_temporary.clear();
    }
    disarm();
}

} // namespace vst3tool
