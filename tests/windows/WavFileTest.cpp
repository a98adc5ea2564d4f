// Our WAV reader and writer (the Windows build's audio files) held against libsndfile (the Linux
// build's): the same audio in the same sample format must give the same bytes, and the same file
// must read as the same floats.

#include "AudioFileReader.h"
#include "AudioFileWriter.h"
#include "ToolError.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using vst3tool::AudioFileReader;
using vst3tool::AudioFileWriter;
using vst3tool::SampleFormat;

// Pairs one of our sample formats with the libsndfile subtype that should produce the same file;
// the name only labels trace messages.
struct FormatCase
{
    SampleFormat format;
    int subtype;
    const char* name;
};

// Every test loops over all six entries, and the refusal test takes kFormats[1], the 16-bit entry,
// as its good file, so the order matters.
const FormatCase kFormats[] = {
    {SampleFormat::PcmU8, SF_FORMAT_PCM_U8, "u8"},     {SampleFormat::Pcm16, SF_FORMAT_PCM_16, "pcm16"},
    {SampleFormat::Pcm24, SF_FORMAT_PCM_24, "pcm24"},  {SampleFormat::Pcm32, SF_FORMAT_PCM_32, "pcm32"},
    {SampleFormat::Float32, SF_FORMAT_FLOAT, "float"}, {SampleFormat::Float64, SF_FORMAT_DOUBLE, "double"},
};

// Values that show rounding, clipping and the edges of every width: a sweep past full scale, the
// exact edges, halves of integer steps, tiny values and a noisy signal. Interleaved, `channels` wide.
std::vector<float> testAudio(int channels, int frames)
{
    // These fill the first 15 interleaved samples, spread across channels. Values past ±1 exercise
    // clipping, 0.5f / 32768.0f is half a 16-bit step, 0.5f / 8388608.0f half a 24-bit step, and
    // -0.0f checks that the sign survives.
    const float edges[] = {1.0f,
                           -1.0f,
                           1.5f,
                           -1.5f,
                           0.999999f,
                           -0.999999f,
                           0.5f / 32768.0f,
                           -0.5f / 32768.0f,
                           1.5f / 32768.0f,
                           0.5f / 8388608.0f,
                           1e-20f,
                           -0.0f,
                           0.0f,
                           100.0f,
                           -100.0f};
    // With 1 channel and 8 frames the buffer holds only 8 samples, so just the first 8 edges
    // appear.
    std::vector<float> audio(static_cast<std::size_t>(channels * frames));
    std::uint32_t noise = 1;
    for (std::size_t i = 0; i < audio.size(); ++i)
    {
        // A fixed-seed linear congruential step, advanced on every index, so each run gets the
        // same audio. Taken as int32 and divided by 2^31, it gives noise in [-1, 1).
        noise = noise * 1664525u + 1013904223u;
        // Every third index after the edges follows a ramp from -1.2 to 1.2 across the buffer. For
        // example, 3 channels of 1001 frames put i = 1500 near -0.0012.
        if (i < std::size(edges))
            audio[i] = edges[i];
        else if (i % 3 == 0)
            audio[i] = -1.2f + 2.4f * static_cast<float>(i) / static_cast<float>(audio.size());
        else
            audio[i] = static_cast<float>(static_cast<std::int32_t>(noise)) / 2147483648.0f;
    }
    return audio;
}

// A file that cannot be opened gives an empty vector, because the failed stream's iterator equals
// the end iterator at once.
std::vector<char> bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WavFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder name joins the test name and the process id, so concurrent runs and tests
        // never share files.
        m_folder =
            fs::temp_directory_path() /
            ("wavfile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
             std::to_string(::getpid()));
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Writes as the Linux vst3tool does (libsndfile, clipping on, no PEAK chunk).
    void writeWithLibsndfile(const fs::path& path, const FormatCase& format, int channels,
                             const std::vector<float>& audio)
    {
        SF_INFO info{};
        info.channels = channels;
        info.samplerate = 44100;
        info.format = SF_FORMAT_WAV | format.subtype;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
        // Clipping limits values past full scale instead of letting integer formats wrap; the edge
        // values 1.5 and 100 depend on it.
        sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
        sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
        const auto frames = static_cast<sf_count_t>(audio.size() / static_cast<std::size_t>(channels));
        ASSERT_EQ(sf_writef_float(file, audio.data(), frames), frames);
        sf_close(file);
    }

    void writeWithOurs(const fs::path& path, const FormatCase& format, int channels,
                       const std::vector<float>& audio)
    {
        // Splits interleaved audio into one buffer per channel. Channel c of frame i comes from
        // audio[i * channels + c]; with 2 channels, frame 3, channel 1 is index 7.
        const int frames = static_cast<int>(audio.size()) / channels;
        std::vector<std::vector<float>> planar(static_cast<std::size_t>(channels),
                                               std::vector<float>(frames));
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c)
                planar[c][i] = audio[static_cast<std::size_t>(i * channels + c)];
        std::vector<const float*> pointers;
        for (const auto& channel : planar)
            pointers.push_back(channel.data());
        AudioFileWriter writer(path, channels, 44100, format.format);
        // Writes 7 frames, then an empty block, then the rest. With 8 frames the rest is a single
        // frame. Both frame counts the tests use exceed 7, so the rest is never negative.
        writer.write(pointers, 7); // in two pieces, as a render writes block by block
        writer.write(std::vector<const float*>(pointers.begin(), pointers.end()), 0);
        std::vector<const float*> rest;
        for (const float* p : pointers)
            rest.push_back(p + 7);
        writer.write(rest, frames - 7);
        // Commit is what leaves the file behind: the last test shows that a writer destroyed
        // without it leaves the folder empty.
        writer.commit();
    }

    fs::path m_folder;
};

TEST_F(WavFileTest, WritesTheBytesLibsndfileWritesForEveryFormat)
{
    // 6 formats × 4 channel counts × 2 lengths gives 48 comparisons. Each one overwrites the same
    // two files.
    for (const auto& format : kFormats)
        for (int channels : {1, 2, 3, 8})
            for (int frames : {8, 1001})
            {
                SCOPED_TRACE(std::string(format.name) + ", " + std::to_string(channels) + " channels, " +
                             std::to_string(frames) + " frames");
                const auto audio = testAudio(channels, frames);
                const fs::path theirs = m_folder / "theirs.wav", ours = m_folder / "ours.wav";
                writeWithLibsndfile(theirs, format, channels, audio);
                writeWithOurs(ours, format, channels, audio);
                const auto expected = bytesOf(theirs), actual = bytesOf(ours);
                // The sizes must match first so that the scan below can index both vectors.
                ASSERT_EQ(actual.size(), expected.size());
                // Counts matching bytes up to the first difference. It equals the size only when
                // the files are identical; otherwise the reported value shows where the header or
                // the samples part.
                std::size_t firstDifference = 0;
                while (firstDifference < actual.size() &&
                       actual[firstDifference] == expected[firstDifference])
                    ++firstDifference;
                EXPECT_EQ(firstDifference, actual.size()) << "first differing byte";
            }
}

TEST_F(WavFileTest, ReadsWhatLibsndfileReadsForEveryFormat)
{
    for (const auto& format : kFormats)
        for (int channels : {1, 2, 3})
        {
            SCOPED_TRACE(std::string(format.name) + ", " + std::to_string(channels) + " channels");
            // 777 frames read in blocks of 500: the reader returns 500, then 277, then 0, which
            // ends the loop.
            const int frames = 777;
            const fs::path path = m_folder / "in.wav";
            writeWithLibsndfile(path, format, channels, testAudio(channels, frames));

            // libsndfile's reading of its own file is the expected float sequence.
            SF_INFO info{};
            SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
            ASSERT_NE(file, nullptr);
            std::vector<float> expected(static_cast<std::size_t>(channels * frames));
            ASSERT_EQ(sf_readf_float(file, expected.data(), frames), frames);
            sf_close(file);

            AudioFileReader reader(path);
            EXPECT_EQ(reader.channels(), channels);
            EXPECT_EQ(reader.sampleRate(), 44100);
            EXPECT_EQ(reader.frames(), frames);
            EXPECT_EQ(reader.format(), format.format);
            std::vector<std::vector<float>> block(static_cast<std::size_t>(channels),
                                                  std::vector<float>(500));
            int at = 0;
            for (int got; (got = reader.read(block, 500)) > 0; at += got)
                for (int i = 0; i < got; ++i)
                    for (int c = 0; c < channels; ++c)
                    {
                        const float want = expected[static_cast<std::size_t>((at + i) * channels + c)];
                        // ASSERT_EQ on floats treats -0.0 and 0.0 as equal, so the sign is checked
                        // on its own for the -0.0 edge sample.
                        ASSERT_EQ(std::signbit(block[c][i]), std::signbit(want)) << "frame " << at + i;
                        ASSERT_EQ(block[c][i], want) << "frame " << at + i << " channel " << c;
                    }
            EXPECT_EQ(at, frames);
        }
}

TEST_F(WavFileTest, RefusesWhatIsNoUsableWavFileWithAReason)
{
    const fs::path path = m_folder / "bad.wav";
    // Runs once: writes 2 channels × 100 frames of 16-bit audio and keeps the bytes, which the
    // damaged copies below are made from.
    const auto good = [&]
    {
        writeWithLibsndfile(path, kFormats[1], 2, testAudio(2, 100));
        return bytesOf(path);
    }();
    struct BadCase
    {
        const char* name;
        std::vector<char> bytes;
        const char* reason;
    };
    // 30 bytes end inside the format chunk, which begins after the 12-byte RIFF header.
    std::vector<char> truncated(good.begin(), good.begin() + 30);
    std::vector<char> notRiff = good;
    notRiff[0] = 'X';
    std::vector<char> alaw = good;
    // Byte 20 is the low byte of the format tag, which follows the RIFF header and the fmt chunk's
    // 8-byte header.
    alaw[20] = 6; // WAVE_FORMAT_ALAW
    // "missing" and "empty" both carry no bytes. Only "missing" skips writing, so "empty" becomes
    // a zero-length file.
    const BadCase cases[] = {
        {"missing", {}, "no such file"},
        {"empty", {}, "not a WAV file"},
        {"not RIFF", notRiff, "not a WAV file"},
        {"cut inside the format", truncated, "damaged format chunk"},
        {"a-law samples", alaw, "unsupported input"},
    };
    for (const auto& bad : cases)
    {
        SCOPED_TRACE(bad.name);
        // Removing the file first keeps a previous case's file out of the "missing" case.
        fs::remove(path);
        if (std::string(bad.name) != "missing")
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(bad.bytes.data(), static_cast<std::streamsize>(bad.bytes.size()));
        }
        // A case passes only when construction throws a ToolError whose message contains the
        // reason. Any other exception type leaves the test through gtest.
        try
        {
            AudioFileReader reader(path);
            ADD_FAILURE() << "accepted";
        }
        catch (const vst3tool::ToolError& e)
        {
            EXPECT_NE(std::string(e.what()).find(bad.reason), std::string::npos) << e.what();
        }
    }
}

TEST_F(WavFileTest, LeavesNoFileBehindWhenNotCommitted)
{
    const fs::path target = m_folder / "out.wav";
    {
        // The writer goes out of scope with 4 written frames and no commit, both channels pointing
        // at one silent buffer. The empty folder then shows that neither the target nor any other
        // file remains.
        AudioFileWriter writer(target, 2, 48000, SampleFormat::Float32);
        const float silence[4] = {};
        writer.write({silence, silence}, 4);
    }
    EXPECT_TRUE(fs::is_empty(m_folder));
}

} // namespace
