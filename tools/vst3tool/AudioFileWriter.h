#pragma once

#include "SampleFormat.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace vst3tool
{

/** Writes a WAV file without ever leaving a half-written file behind: the audio goes to a
    temporary file in the target folder, which commit() renames onto the target. Destroying the
    writer before commit() removes the temporary file. Throws ToolError on any failure.

    Two implementations behind this one interface, chosen by the build: sndfile/ writes through
    libsndfile (Linux); wav/ is our own writer (Windows) and writes the same bytes for the same
    audio and format. */
class AudioFileWriter
{
public:
    /** `formatHint` is the sample format to keep (e.g. the input's); SampleFormat::Other becomes
        32-bit float. Integer output is clipped, never wrapped. */
    AudioFileWriter(const std::filesystem::path& target, int channels, int sampleRate,
                    SampleFormat formatHint);
    ~AudioFileWriter();

    AudioFileWriter(const AudioFileWriter&) = delete;
    AudioFileWriter& operator=(const AudioFileWriter&) = delete;

    /** Appends `frames` frames from one pointer per channel. */
    void write(const std::vector<const float*>& channels, int frames);

    /** Finishes the file and moves it onto the target path. */
    void commit();

    /** Makes fatal and interrupting signals (SIGINT, SIGTERM, SIGSEGV, ...) remove the temporary
        file of the writer that is open at that moment before the process dies. */
    static void removeTemporaryOnSignals();

private:
    struct Sink; // the open temporary file, as the implementation keeps it

    void discard() noexcept;

    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    std::unique_ptr<Sink> m_sink;
    int m_channels = 0;
    bool m_committed = false;
    std::vector<float> m_interleaved;
};

} // namespace vst3tool
