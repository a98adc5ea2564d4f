// Runs the built vst3tool as a user would and checks what it leaves behind.

#include "AudioFileReader.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <set>
#include <sndfile.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

// The test's own environment, which run() hands unchanged to every spawned tool.
extern char** environ;

namespace vst3tool
{
namespace
{

namespace fs = std::filesystem;

// The outcome of one run of the tool, filled in by run() after the child has exited.
struct ToolRun
{
    // Stays -1 when the process could not be started. Otherwise it holds the exit status, or 128
    // plus the signal number when a signal killed the tool.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Reads a whole file into a string. A file that cannot be opened yields an empty string, because
// nothing is extracted from its buffer.
std::string slurp(const fs::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/** A scratch folder with a one-second 48 kHz stereo sine (IN.wav) and a text file, and a place
    for the tool's captured output outside it. */
class ToolTest : public ::testing::Test
{
protected:
    // mkdtemp replaces the XXXXXX in place, so pattern holds the created folder afterwards. The
    // inputs go in work/, while root also takes the captured stdout and stderr, so those never
    // appear in workFiles().
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vst3tool-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        work = root / "work";
        fs::create_directories(work);
        input = work / "in.wav";
        // 48000 frames at 48000 Hz is one second of stereo. empty.wav has one channel and zero
        // frames, a WAV with a header but no audio, for the EmptyInput case. notes.txt feeds
        // InputNotAudio.
        writeSine(input, 2, 48000);
        writeSine(work / "empty.wav", 1, 0);
        std::ofstream(work / "notes.txt") << "this is not audio\n";
    }

    // Removes the scratch folder and everything the tool wrote into it.
    void TearDown() override { fs::remove_all(root); }

    // Writes 16-bit PCM at 48000 Hz with the same 440 Hz sine of amplitude 0.5 on every channel.
    // That amplitude is the -6.02 dBFS input peak the render test expects, since 20·log10(0.5) ≈
    // -6.02.
    static void writeSine(const fs::path& path, int channels, int frames)
    {
        SF_INFO info{};
        info.channels = channels;
        info.samplerate = 48000;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        ASSERT_NE(file, nullptr);
        // The buffer is interleaved: sample c of frame i sits at i*channels + c. With zero frames
        // it is empty and nothing is written.
        std::vector<float> samples(static_cast<std::size_t>(frames * channels));
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c)
                samples[static_cast<std::size_t>(i * channels + c)] =
                    static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 440.0 * i / 48000.0));
        // sf_writef_float counts frames, not samples, so a complete write returns frames (0 for
        // empty.wav).
        ASSERT_EQ(sf_writef_float(file, samples.data(), frames), frames);
        sf_close(file);
    }

    // argv[0] is the path TestEnvironment gives for VST3TOOL_PATH, followed by the caller's
    // arguments. The const_cast only satisfies posix_spawn's signature. The strings in all outlive
    // the call, and the list ends with a null pointer.
    ToolRun run(const std::vector<std::string>& args) const
    {
        std::vector<std::string> all{testsupport::TestEnvironment::path("VST3TOOL_PATH")};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& arg : all)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);

        // The capture files live in root, outside work, and are truncated on each run, so a
        // previous run's output never carries over.
        const fs::path outPath = root / "stdout.txt";
        const fs::path errPath = root / "stderr.txt";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        // posix_spawn does no PATH search, so argv[0] must be a usable path to the executable. The
        // file actions redirect descriptors 1 and 2 in the child before the tool starts.
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ToolRun result;
        // A failed start records a non-fatal failure and returns exit code -1 with empty output,
        // so the caller's checks fail too.
        if (spawned != 0)
        {
            ADD_FAILURE() << "cannot start " << argv[0];
            return result;
        }
        int status = 0;
        // Blocks without a time limit until the tool exits. Only after that are the capture files
        // complete.
        waitpid(pid, &status, 0);
        // Uses the same convention as ToolProcess::wait: a tool killed by signal 11 reports 139.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.out = slurp(outPath);
        result.err = slurp(errPath);
        return result;
    }

    // Lists only the names of direct entries in work. A set makes the comparison independent of
    // directory order.
    std::set<std::string> workFiles() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(work))
            names.insert(entry.path().filename().string());
        return names;
    }

    // root is the mkdtemp folder, work is its subfolder with inputs and tool outputs, and input is
    // work/in.wav.
    fs::path root, work, input;
};

// ---- Failures ------------------------------------------------------------------------------------

struct FailureCase
{
    const char* name;
    std::vector<std::string> args; ///< "@in", "@out", "@work" stand for the scratch paths
    // The table uses 2 for malformed command lines (missing arguments, bad option values,
    // misplaced options) and 1 for the other failures.
    int exitCode;
    // A substring that must appear somewhere in the single stderr line.
    const char* message;
};

// Lets googletest print a case by its name in failure messages instead of dumping the struct's
// bytes.
void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class ToolFailure : public ToolTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(ToolFailure, GivesOneClearLineAndLeavesNoOutput)
{
    const FailureCase& c = GetParam();
    std::vector<std::string> args;
    for (const std::string& arg : c.args)
    {
        // Placeholders become scratch paths. The exact "@work" is tested before the "@work/"
        // prefix. substr(6) drops those six characters, so "@work/no/out.wav" becomes
        // work/no/out.wav. rfind(x, 0) == 0 is a starts-with test.
        if (arg == "@in")
            args.push_back(input.string());
        else if (arg == "@out")
            args.push_back((work / "out.wav").string());
        else if (arg == "@work")
            args.push_back(work.string());
        else if (arg.rfind("@work/", 0) == 0)
            args.push_back((work / arg.substr(6)).string());
        else
            args.push_back(arg);
    }
    // Taken before the run, so any file the tool creates, finished or temporary, shows up as a
    // difference.
    const auto before = workFiles();
    const ToolRun result = run(args);

    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_TRUE(result.out.empty()) << result.out;
    // Position 0 means stderr starts with the prefix.
    EXPECT_EQ(result.err.rfind("vst3tool: error: ", 0), 0u) << result.err;
    // Exactly one newline means the error is exactly one line.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(workFiles(), before) << "no output, no temporary file";
}

// The generator names each instance after its case, such as
// Cases/ToolFailure.GivesOneClearLineAndLeavesNoOutput/MissingBundle. googletest requires those
// names to contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolFailure,
    ::testing::Values(
        FailureCase{
            "MissingBundle", {"render", "NoSuchBundle", "@in", "@out"}, 1, "'NoSuchBundle' not found"},
        FailureCase{"UnknownParameter",
                    {"render", "ZamTube", "@in", "@out", "--param", "Loudness=3"},
                    1,
                    "unknown parameter 'Loudness'"},
        FailureCase{"ValueOutOfRange",
                    {"render", "ZamTube", "@in", "@out", "--param", "Bass=11"},
                    1,
                    "'11' is outside the range of parameter 'Bass' (0 to 10)"},
        FailureCase{"ValueNotANumber",
                    {"render", "ZamTube", "@in", "@out", "--param", "Bass=loud"},
                    1,
                    "'loud' is not valid for parameter 'Bass'"},
        FailureCase{"UnknownEntry",
                    {"render", "ZamTube", "@in", "@out", "--param", "Tone Stack Model=1999 Nothing"},
                    1,
                    "not valid for parameter 'Tone Stack Model'"},
        FailureCase{"ReadOnlyParameter",
                    {"render", "ZamDelay", "@in", "@out", "--param", "Delaytime=100"},
                    1,
                    "parameter 'Delaytime' is read-only"},
        FailureCase{"MissingInput", {"render", "ZamTube", "@work/missing.wav", "@out"}, 1, "cannot read"},
        FailureCase{"EmptyInput", {"render", "ZamTube", "@work/empty.wav", "@out"}, 1, "holds no audio"},
        FailureCase{"InputNotAudio", {"render", "ZamTube", "@work/notes.txt", "@out"}, 1, "cannot read"},
        FailureCase{
            "OutputFolderMissing", {"render", "ZamTube", "@in", "@work/no/out.wav"}, 1, "cannot write"},
        FailureCase{"OutputIsAFolder", {"render", "ZamTube", "@in", "@work"}, 1, "it is a folder"},
        FailureCase{"MissingArguments", {"render", "ZamTube", "@in"}, 2, "needs BUNDLE IN.wav OUT.wav"},
        FailureCase{"BadBlockSize", {"render", "ZamTube", "@in", "@out", "--block", "0"}, 2, "block size"},
        FailureCase{"InfoOnMissingBundle", {"info", "NoSuchBundle"}, 1, "'NoSuchBundle' not found"},
        FailureCase{"ValidateMissingBundle", {"validate", "NoSuchBundle"}, 1, "'NoSuchBundle' not found"},
        FailureCase{"StrictnessOutOfRange",
                    {"validate", "ZamTube", "--strictness", "11"},
                    2,
                    "strictness '11' is not a whole number from 1 to 10"},
        FailureCase{"UnknownCheckGroup",
                    {"validate", "ZamTube", "--only", "state,sound"},
                    2,
                    "unknown check group 'sound'"},
        FailureCase{"HtmlReportUnwritable",
                    {"validate", "ZamTube", "--only", "factory", "--html", "@work/no/report.html"},
                    1,
                    "cannot write"},
        FailureCase{"HtmlOptionOnRender",
                    {"render", "ZamTube", "@in", "@out", "--html", "report.html"},
                    2,
                    "option '--html' applies only to 'validate'"},
        FailureCase{"ValidateOptionOnRender",
                    {"render", "ZamTube", "@in", "@out", "--seed", "3"},
                    2,
                    "option '--seed' applies only to 'validate'"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- Success -------------------------------------------------------------------------------------

TEST_F(ToolTest, RendersAFileThroughAPlugInWithSettings)
{
    const fs::path output = work / "out.wav";
    // Blocks of 100 frames at a 44100 Hz processing rate, with one numeric and one list-entry
    // parameter set by name.
    const ToolRun result =
        run({"render", "ZamTube", input.string(), output.string(), "--param", "Tube Drive=6", "--param",
             "Tone Stack Model=1969 Twin Reverb AA270", "--block", "100", "--rate", "44100"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // stderr is a file here rather than a terminal, so any text on it fails the test.
    EXPECT_TRUE(result.err.empty()) << "no progress bar without a terminal: " << result.err;
    EXPECT_NE(result.out.find("at 44100 Hz (blocks of 100"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Tone Stack Model = 1969 Twin Reverb AA270"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("In:  2 channels, peak -6.02 dBFS"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("Out: 1 channel, peak "), std::string::npos) << result.out;
    // The only new file is out.wav, with nothing temporary left behind.
    EXPECT_EQ(workFiles(), (std::set<std::string>{"empty.wav", "in.wav", "notes.txt", "out.wav"}));

    AudioFileReader reader(output);
    EXPECT_EQ(reader.channels(), 1);
    // The file keeps the input's 48000 Hz and its 48000 frames even though processing ran at 44100
    // Hz.
    EXPECT_EQ(reader.sampleRate(), 48000) << "the file keeps its rate; nothing is resampled";
    EXPECT_EQ(reader.frames(), 48000);
    std::vector<std::vector<float>> samples(1, std::vector<float>(48000));
    ASSERT_EQ(reader.read(samples, 48000), 48000);
    // Sum of squares over the second. An undistorted 0.5 sine would give about 48000 × 0.125 =
    // 6000, so the threshold of 1.0 only rules out near-silence.
    double energy = 0.0;
    for (float x : samples[0])
    {
        // Rejects NaN and infinity, which would otherwise poison the energy sum.
        ASSERT_TRUE(std::isfinite(x));
        energy += static_cast<double>(x) * x;
    }
    EXPECT_GT(energy, 1.0) << "not silent";
}

TEST_F(ToolTest, DescribesABundle)
{
    const ToolRun result = run({"info", "ZamTube"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Each fragment is checked on its own, and a failure prints the missing fragment followed by
    // the whole output.
    for (const char* part :
         {"Classes (2):", "Audio Module Class  \"ZamTube\"", "Component Controller Class",
          "Structure: component and controller, connected", "\"Audio Input\" main, 1 channel, Mono",
          "Tone Stack Model", "1959 Bassman 5F6-A", "Latency: 0 samples"})
        EXPECT_NE(result.out.find(part), std::string::npos) << part << "\n" << result.out;
}

} // namespace
} // namespace vst3tool
