#pragma once

#include <filesystem>
#include <vector>

struct sf_private_tag;

namespace vst3tool
{

/** Writes a WAV file without ever leaving a half-written file behind: the audio goes to a
    temporary file in the target folder, which commit() renames onto the target. Destroying the
    writer before commit() removes the temporary file. Throws ToolError on any failure. */
class AudioFileWriter
{
public:
    /** `subtypeHint` is a libsndfile SF_FORMAT_* subtype to keep (e.g. the input's); subtypes a WAV
        file cannot hold become 32-bit float. Integer output is clipped, never wrapped. */
    AudioFileWriter(const std::filesystem::path& target, int channels, int sampleRate, int subtypeHint);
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
    void discard() noexcept;

    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    sf_private_tag* m_file = nullptr;
    int m_channels = 0;
    bool m_committed = false;
    std::vector<float> m_interleaved;
};

} // namespace vst3tool
