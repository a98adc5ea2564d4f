// The standalone program as a player runs it: a private JACK server (jackd2, dummy back end), the
// program as a child process, and the test's own clients feeding it a signal and recording what
// it plays. What it plays is held sample for sample against `vst3tool render` of the same signal
// with the same settings, sample rate and block size.
//
// Alignment: the feeder, the program and the recorder form a chain feeder -> program -> recorder,
// which JACK orders and runs within one cycle, so the recording at frame time T is the program's
// answer to the feeder's input at frame time T: no offset is applied.
//
// Pre-roll: after each set-up the program settles the plug-in with the same silent pre-roll as the
// renderer (one second, at least 16 blocks, output dropped) and then plays from a frame time it
// prints with --verbose. The test lets it play silence for a while and starts the signal at a
// period boundary L frames later; the renderer gets those L frames of silence before the signal
// (and its L output frames are dropped), so both run the same blocks from the same state. The
// amplifier's filters are still ringing out the valves' bias step after one second, so any other
// count of silent frames gives results that differ in the last bits.

#include "AudioProbe.h"
#include "ChildProcess.h"
#include "JackServer.h"
#include "ProgramWindow.h"

#include "StateStore.h"
#include "TestDisplay.h"
#include "WindowImagePng.h"

#include "AudioFileReader.h"
#include "AudioFileWriter.h"
#include "Module.h"
#include "PluginInstance.h"
#include "X11Input.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

namespace
{

// The programs and the bundle this tree built, handed over by ctest in the environment.
std::string bundlePath()
{
    return testsupport::TestEnvironment::path("MT_BUNDLE_PATH");
}

std::string programPath()
{
    return testsupport::TestEnvironment::path("MARROWTONE_PATH");
}

std::string realtimeCheckPath()
{
    return testsupport::TestEnvironment::path("MARROWTONE_RTCHECK_PATH");
}

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using marrowtone::StateStore;

// ---- Files ----------------------------------------------------------------------------------

std::vector<std::uint8_t> readBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct Stereo
{
    std::vector<float> left, right;
};

void writeWav(const fs::path& path, const Stereo& audio, int rate)
{
    vst3tool::AudioFileWriter writer(path, 2, rate, vst3tool::SampleFormat::Float32);
    writer.write({audio.left.data(), audio.right.data()}, static_cast<int>(audio.left.size()));
    writer.commit();
}

Stereo readWav(const fs::path& path)
{
    vst3tool::AudioFileReader reader(path);
    Stereo audio;
    std::vector<std::vector<float>> block(2, std::vector<float>(4096));
    while (const int n = reader.read(block, 4096))
    {
        audio.left.insert(audio.left.end(), block[0].begin(), block[0].begin() + n);
        audio.right.insert(audio.right.end(), block[1].begin(), block[1].begin() + n);
    }
    return audio;
}

/** A plucked two-note phrase, different in the two channels, loud enough to drive the valves. */
Stereo testSignal(int rate, double seconds)
{
    Stereo s;
    const auto n = static_cast<std::size_t>(rate * seconds);
    for (std::size_t i = 0; i < n; ++i)
    {
        const double t = double(i) / rate;
        const double envelope = std::exp(-3.0 * t);
        s.left.push_back(static_cast<float>(0.6 * envelope * std::sin(2 * M_PI * 110.0 * t) +
                                            0.2 * envelope * std::sin(2 * M_PI * 330.7 * t)));
        s.right.push_back(static_cast<float>(0.5 * envelope * std::sin(2 * M_PI * 146.8 * t + 0.3)));
    }
    return s;
}

/** Where two recordings first differ and by how much, as a message; empty when bit-identical. */
std::string difference(const Stereo& got, const Stereo& want)
{
    for (int c = 0; c < 2; ++c)
    {
        const auto& a = c == 0 ? got.left : got.right;
        const auto& b = c == 0 ? want.left : want.right;
        if (a.size() != b.size())
            return "lengths " + std::to_string(a.size()) + " and " + std::to_string(b.size());
        std::size_t first = a.size(), count = 0;
        double largest = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0)
            {
                first = std::min(first, i);
                ++count;
                largest = std::max(largest, std::abs(double(a[i]) - double(b[i])));
            }
        if (count > 0)
        {
            char text[200];
            std::snprintf(text, sizeof text,
                          "channel %d: %zu of %zu samples differ, first at %zu (%.9g instead of %.9g), "
                          "largest difference %.3g",
                          c, count, a.size(), first, double(a[first]), double(b[first]), largest);
            return text;
        }
    }
    return {};
}

// ---- The fixture --------------------------------------------------------------------------

class Standalone : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_work = fs::path(testsupport::TestEnvironment::outputDir()) /
                 (std::string(info->test_suite_name()) + "." + info->name());
        fs::remove_all(m_work);
        fs::create_directories(m_work);
    }

    const fs::path& work() const { return m_work; }

    /** Runs vst3tool and fails the test when it fails. */
    void tool(std::vector<std::string> arguments) const
    {
        arguments.insert(arguments.begin(), testsupport::TestEnvironment::path("VST3TOOL_PATH"));
        ChildProcess run(arguments, m_work, "vst3tool");
        ASSERT_EQ(run.wait(60s), 0) << run.errors();
    }

    /** The component state of the plug-in with these settings (as `render --param` sets them). */
    std::vector<std::uint8_t> stateWith(const std::vector<std::string>& settings,
                                        const std::string& tag) const
    {
        writeWav(m_work / "silence.wav", Stereo{std::vector<float>(64), std::vector<float>(64)}, 48000);
        std::vector<std::string> args{"render",
                                      bundlePath(),
                                      (m_work / "silence.wav").string(),
                                      (m_work / "silence-out.wav").string(),
                                      "--state-out",
                                      (m_work / (tag + ".state")).string()};
        for (const auto& s : settings)
            args.insert(args.end(), {"--param", s});
        tool(args);
        return readBytes(m_work / (tag + ".state"));
    }

    /** `vst3tool render` of the signal with a component state (none: defaults), after `lead`
        frames of silence whose output is dropped. */
    Stereo render(const Stereo& signal, const std::vector<std::uint8_t>* state, int rate, int block,
                  std::size_t lead) const
    {
        Stereo input{std::vector<float>(lead, 0.0f), std::vector<float>(lead, 0.0f)};
        input.left.insert(input.left.end(), signal.left.begin(), signal.left.end());
        input.right.insert(input.right.end(), signal.right.begin(), signal.right.end());
        writeWav(m_work / "in.wav", input, rate);
        std::vector<std::string> args{"render",
                                      bundlePath(),
                                      (m_work / "in.wav").string(),
                                      (m_work / "reference.wav").string(),
                                      "--block",
                                      std::to_string(block)};
        if (state != nullptr)
        {
            writeBytes(m_work / "reference.state", *state);
            args.insert(args.end(), {"--state-in", (m_work / "reference.state").string()});
        }
        tool(args);
        auto out = readWav(m_work / "reference.wav");
        out.left.erase(out.left.begin(), out.left.begin() + long(std::min(lead, out.left.size())));
        out.right.erase(out.right.begin(), out.right.begin() + long(std::min(lead, out.right.size())));
        return out;
    }

    /** The program, playing from the probe's feeder into its recorder. */
    std::unique_ptr<ChildProcess>
    start(const AudioProbe& probe, const fs::path& stateFile, std::vector<std::string> extra = {},
          const std::string& program = programPath(),
          std::vector<std::pair<std::string, std::string>> environment = {}) const
    {
        std::vector<std::string> args{program,
                                      "--bundle",
                                      bundlePath(),
                                      "--state",
                                      stateFile.string(),
                                      "--in",
                                      probe.feederPort(0),
                                      "--in",
                                      probe.feederPort(1),
                                      "--out",
                                      probe.recorderPort(0),
                                      "--out",
                                      probe.recorderPort(1),
                                      "--verbose"};
        args.insert(args.end(), extra.begin(), extra.end());
        if (std::find(extra.begin(), extra.end(), "--gui") == extra.end())
            args.push_back("--no-gui");
        else
            args.erase(std::find(args.begin(), args.end(), "--gui"));
        environment.emplace_back("XDG_CONFIG_HOME", (m_work / "config").string());
        auto child = std::make_unique<ChildProcess>(args, m_work, "marrowtone-" + std::to_string(m_runs++),
                                                    environment);
        EXPECT_TRUE(child->waitForOutput("is playing", 20s)) << child->errors();
        return child;
    }

    struct Take
    {
        Stereo audio;     ///< what the recorder heard, aligned with the signal
        std::size_t lead; ///< frames the program played since its latest set-up, before the signal
    };

    /** Plays the signal through the program after `preRoll` and returns what it played, aligned
        with the signal (see the top of this file). The server runs in synchronous mode, so a
        late cycle (an xrun on a busy machine) is late for every client alike and loses nothing;
        should the recorder still miss a cycle, the signal is played again. `starts`: how many
        set-ups the program has played from by now. */
    Take playThrough(AudioProbe& probe, const ChildProcess& program, const Stereo& signal, int starts = 1,
                     std::chrono::milliseconds preRoll = 1000ms) const
    {
        const std::string marker = "playing from frame time ";
        EXPECT_TRUE(program.waitForOutput(marker, 20s, starts)) << program.output();
        const auto output = program.output();
        const auto at = output.rfind(marker);
        const auto start = static_cast<std::uint32_t>(std::stoul(output.substr(at + marker.size())));
        std::this_thread::sleep_for(preRoll);
        for (int attempt = 0;; ++attempt)
        {
            const auto played = probe.play(signal.left, signal.right, probe.bufferSize());
            if (played.gaps == 0 || attempt == 4)
            {
                EXPECT_EQ(played.gaps, 0u) << "the recorder missed cycles in every attempt";
                EXPECT_TRUE(probe.holds(played.startFrame, signal.left.size()))
                    << "the recording is too short";
                return {{probe.recorded(0, played.startFrame, signal.left.size()),
                         probe.recorded(1, played.startFrame, signal.left.size())},
                        played.startFrame - start};
            }
            std::this_thread::sleep_for(500ms);
        }
    }

    /** Plays the signal and compares it with the renderer's: the difference, empty when none. */
    std::string playAndCompare(AudioProbe& probe, const ChildProcess& program, const Stereo& signal,
                               const std::vector<std::uint8_t>* state, int rate, int starts = 1) const
    {
        const auto take = playThrough(probe, program, signal, starts);
        return difference(take.audio, render(signal, state, rate, int(probe.bufferSize()), take.lead));
    }

    static void quit(ChildProcess& program)
    {
        program.signal(SIGINT);
        EXPECT_EQ(program.wait(20s), 0) << program.errors();
    }

private:
    fs::path m_work;
    mutable int m_runs = 0;
};

std::vector<std::uint8_t> storedPayload(const fs::path& file)
{
    std::string problem;
    auto payload = StateStore::decode(readBytes(file), problem);
    EXPECT_TRUE(payload.has_value()) << file << ": " << problem;
    return payload.value_or(std::vector<std::uint8_t>{});
}

int lineCount(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// ---- Sound ----------------------------------------------------------------------------------

// Two sounds in two --state files: each plays bit for bit what the renderer plays with that
// state, and they differ.
TEST_F(Standalone, EachStateFilePlaysItsSoundBitForBitAsTheRenderer)
{
    JackServer server(work(), 48000, 256);
    AudioProbe probe(48000 * 120);
    const auto signal = testSignal(48000, 0.75);

    struct Sound
    {
        const char* name;
        std::vector<std::string> settings;
    };
    const std::vector<Sound> sounds{
        {"crunch", {"PowerOnOff=SWITCH ON", "Gain=0.4", "Tone=0.3"}},
        {"bass", {"PowerOnOff=SWITCH ON", "Gain=0.9", "GuitarType=BASS", "Volume=0.6"}},
    };
    std::vector<Stereo> played;
    for (const auto& sound : sounds)
    {
        SCOPED_TRACE(sound.name);
        const auto state = stateWith(sound.settings, sound.name);
        const fs::path file = work() / (std::string(sound.name) + ".mt3");
        writeBytes(file, StateStore::encode(state));

        auto program = start(probe, file);
        const auto take = playThrough(probe, *program, signal);
        played.push_back(take.audio);
        quit(*program);
        EXPECT_EQ(difference(take.audio, render(signal, &state, 48000, 256, take.lead)), "");
        EXPECT_EQ(storedPayload(file), state) << "quitting changed the settings";
    }
    EXPECT_NE(difference(played[0], played[1]), "") << "two sounds played alike";
    EXPECT_NE(difference(played[0], signal), "") << "the amplifier left the signal untouched";
}

// A period change while playing, the server stopped under the program, and a restart at another
// sample rate: the program follows the new period, ends cleanly with its settings saved when the
// server dies, and plays the same settings again at the new rate.
TEST_F(Standalone, FollowsPeriodChangesSurvivesTheServerAndPlaysOnAtANewRate)
{
    const auto state = stateWith({"PowerOnOff=SWITCH ON", "Gain=0.7", "Tone=0.6"}, "drive");
    const fs::path file = work() / "drive.mt3";
    writeBytes(file, StateStore::encode(state));
    const auto signal48 = testSignal(48000, 0.5);
    {
        auto server = std::make_unique<JackServer>(work(), 48000, 256);
        AudioProbe probe(48000 * 120);
        auto program = start(probe, file);
        EXPECT_EQ(playAndCompare(probe, *program, signal48, &state, 48000), "") << "at 256 frames";

        ASSERT_TRUE(probe.setBufferSize(64));
        EXPECT_TRUE(program->waitForOutput("now runs at 48000 Hz, 64-frame periods", 10s))
            << program->output();
        EXPECT_EQ(playAndCompare(probe, *program, signal48, &state, 48000, 2), "")
            << "after the change to 64 frames";

        // Back-date the file so the save at the end shows.
        fs::last_write_time(file, fs::file_time_type::clock::now() - 24h);
        const auto before = fs::last_write_time(file);
        server->stop();
        EXPECT_EQ(program->wait(20s), 1);
        const auto errors = program->errors();
        EXPECT_NE(errors.find("the JACK server went away"), std::string::npos) << errors;
        EXPECT_NE(errors.find("settings saved to"), std::string::npos) << errors;
        EXPECT_EQ(lineCount(errors), 1) << errors;
        EXPECT_GT(fs::last_write_time(file), before) << "no save when the server went away";
        EXPECT_EQ(storedPayload(file), state);
    }
    {
        JackServer server(work(), 44100, 128);
        AudioProbe probe(44100 * 120);
        auto program = start(probe, file);
        const auto signal44 = testSignal(44100, 0.5);
        EXPECT_EQ(playAndCompare(probe, *program, signal44, &state, 44100), "")
            << "after the restart at 44100 Hz";
        quit(*program);
    }
}

// ---- Settings -------------------------------------------------------------------------------

// A damaged settings file is kept aside (never overwritten, not even by a second damaged one)
// and the program plays with the default settings.
TEST_F(Standalone, DamagedSettingsAreKeptAsideAndDefaultsPlay)
{
    JackServer server(work(), 48000, 256);
    AudioProbe probe(48000 * 120);
    const auto signal = testSignal(48000, 0.3);
    const fs::path file = work() / "sound.mt3";
    const auto defaults = stateWith({}, "defaults");

    auto good = StateStore::encode(stateWith({"PowerOnOff=SWITCH ON", "Gain=0.5"}, "good"));
    auto flipped = good;
    flipped[40] ^= 0x10; // one bit of a stored value: the checksum catches it
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> damages{
        {"flipped bit", flipped},
        {"cut short", std::vector<std::uint8_t>(good.begin(), good.begin() + 100)},
        {"not ours", std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o', '\n'}},
    };
    for (std::size_t i = 0; i < damages.size(); ++i)
    {
        SCOPED_TRACE(damages[i].first);
        writeBytes(file, damages[i].second);
        auto program = start(probe, file);
        const auto errors = program->errors();
        EXPECT_EQ(lineCount(errors), 1) << errors;
        EXPECT_NE(errors.find("is damaged"), std::string::npos) << errors;
        EXPECT_NE(errors.find("starting with the default settings"), std::string::npos) << errors;
        EXPECT_EQ(playAndCompare(probe, *program, signal, nullptr, 48000), "");
        quit(*program);
        EXPECT_EQ(storedPayload(file), defaults);
    }
    // Every damaged file is still there, byte for byte, under its own name.
    for (std::size_t i = 0; i < damages.size(); ++i)
    {
        fs::path aside = file;
        aside += i == 0 ? std::string(".damaged") : ".damaged-" + std::to_string(i + 1);
        EXPECT_EQ(readBytes(aside), damages[i].second) << aside;
    }
}

// ---- MIDI and real-time rules -----------------------------------------------------------------

// MIDI messages reach the parameters the plug-in maps them to, the controller's value follows,
// and the audio callback stays free of allocations and locks throughout (the validator's call
// monitor in marrowtone-rtcheck), through MIDI, audio and a period change.
TEST_F(Standalone, MidiMovesMappedParametersAndTheAudioPathStaysRealtimeSafe)
{
    JackServer server(work(), 48000, 256);
    AudioProbe probe(48000 * 120);
    auto program = start(probe, work() / "sound.mt3", {"--check-realtime"}, realtimeCheckPath());
    ASSERT_TRUE(probe.connect(probe.midiPort(), "MarrowtoneThree:midi_in"));
    // The server takes a new connection into its running graph at a later cycle than the one
    // jack_connect returns in: a message sent at once could go out before it.
    probe.waitFrames(16 * 256);

    struct Message
    {
        std::vector<std::uint8_t> bytes;
        const char* line; // the parameter's title and the controller's value read back
    };
    const std::vector<Message> messages{
        {{0xB0, 7, 64}, "MIDI: \"midiCC_7\" = 0.5039"},
        {{0xB4, 74, 127}, "MIDI: \"midiCC_74\" = 1.0000"},
        {{0xD2, 32}, "MIDI: \"midiAT\" = 0.2520"},
        {{0xE0, 0x00, 0x60}, "MIDI: \"midiPB\" = 0.7500"},
    };
    for (const auto& message : messages)
    {
        probe.sendMidi(message.bytes);
        EXPECT_TRUE(program->waitForOutput(message.line, 5s)) << message.line << "\n" << program->output();
    }
    probe.play(testSignal(48000, 0.3).left, testSignal(48000, 0.3).right, 256);
    ASSERT_TRUE(probe.setBufferSize(128));
    EXPECT_TRUE(program->waitForOutput("128-frame periods", 10s));
    probe.sendMidi({0xB0, 7, 0});
    EXPECT_TRUE(program->waitForOutput("MIDI: \"midiCC_7\" = 0.0000", 5s));
    probe.waitFrames(48000 / 4);

    quit(*program);
    const auto output = program->output();
    EXPECT_NE(output.find("no allocation, lock or blocking call"), std::string::npos) << output;
}

// ---- Ports --------------------------------------------------------------------------------

// By default the first capture port feeds both inputs (a guitar is one cable) and the outputs go
// to the first two playback ports; --in and --out choose others; --no-connect leaves it all to
// the patchbay.
TEST_F(Standalone, ConnectsTheGuitarToBothInputsOrLeavesItToThePatchbay)
{
    JackServer server(work(), 48000, 256);
    const AudioProbe probe(48000);
    using Ports = std::vector<std::string>;
    struct Case
    {
        const char* name;
        std::vector<std::string> arguments;
        Ports left, right, outLeft, outRight;
    };
    const std::vector<Case> cases{
        {"default",
         {},
         {"system:capture_1"},
         {"system:capture_1"},
         {"system:playback_1"},
         {"system:playback_2"}},
        {"one input, one output",
         {"--in", "system:capture_2", "--out", "system:playback_2"},
         {"system:capture_2"},
         {"system:capture_2"},
         {"system:playback_2"},
         {"system:playback_2"}},
        {"two inputs, no default outputs",
         {"--no-connect", "--in", "system:capture_2", "--in", "system:capture_1"},
         {"system:capture_2"},
         {"system:capture_1"},
         {},
         {}},
        {"patchbay", {"--no-connect"}, {}, {}, {}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{programPath(),
                                      "--no-gui",
                                      "--verbose",
                                      "--bundle",
                                      bundlePath(),
                                      "--state",
                                      (work() / "s.mt3").string()};
        args.insert(args.end(), c.arguments.begin(), c.arguments.end());
        ChildProcess program(args, work(), "ports");
        ASSERT_TRUE(program.waitForOutput("is playing", 20s)) << program.errors();
        // Clients see a new connection once the server has switched its running graph to it,
        // some cycles after jack_connect returned.
        probe.waitFrames(16 * 256);
        const std::string log = program.output() + program.errors();
        EXPECT_EQ(probe.connections("MarrowtoneThree:in_left"), c.left) << log;
        EXPECT_EQ(probe.connections("MarrowtoneThree:in_right"), c.right) << log;
        EXPECT_EQ(probe.connections("MarrowtoneThree:out_left"), c.outLeft) << log;
        EXPECT_EQ(probe.connections("MarrowtoneThree:out_right"), c.outRight) << log;
        quit(program);
    }
}

// ---- Errors -------------------------------------------------------------------------------

// Every start-up failure is one line on standard error and a non-zero exit.
TEST_F(Standalone, StartupFailuresGiveOneClearLine)
{
    JackServer server(work(), 48000, 256);
    fs::create_directories(work() / "NotABundle.vst3");
    writeBytes(work() / "NotABundle.vst3" / "readme.txt", {'x'});
    fs::create_directories(work() / "a-folder.mt3");

    struct Case
    {
        const char* name;
        std::vector<std::string> arguments;
        std::string serverName;
        int exitCode;
        const char* message;
    };
    const std::string bundle = bundlePath();
    const std::string state = (work() / "s.mt3").string();
    const std::vector<Case> cases{
        {"no server",
         {"--bundle", bundle, "--state", state},
         JackServer::uniqueName(),
         1,
         "no JACK server is running"},
        {"missing bundle",
         {"--bundle", "/nonexistent/X.vst3", "--state", state},
         server.name(),
         1,
         "there is no plug-in bundle at '/nonexistent/X.vst3'"},
        {"not a VST 3",
         {"--bundle", (work() / "NotABundle.vst3").string(), "--state", state},
         server.name(),
         1,
         "is not a VST 3 bundle"},
        {"missing port",
         {"--bundle", bundle, "--state", state, "--in", "nosuch:port"},
         server.name(),
         1,
         "there is no JACK port named 'nosuch:port'"},
        {"unreadable settings",
         {"--bundle", bundle, "--state", (work() / "a-folder.mt3").string()},
         server.name(),
         1,
         "cannot read the settings file"},
        {"unknown option", {"--loud"}, server.name(), 2, "unknown option '--loud'"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args{programPath(), "--no-gui"};
        args.insert(args.end(), c.arguments.begin(), c.arguments.end());
        ChildProcess run(args, work(), "error", {{"JACK_DEFAULT_SERVER", c.serverName}});
        EXPECT_EQ(run.wait(20s), c.exitCode);
        const auto errors = run.errors();
        EXPECT_EQ(lineCount(errors), 1) << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
    EXPECT_FALSE(fs::exists(state)) << "a failed start wrote settings";
}

// ---- The editor -----------------------------------------------------------------------------

// With the editor: its window comes up at the editor's size, a click on the pedal switches the
// amplifier on in what the recorder hears, the change is saved within the save interval, closing
// the window quits, and the next start plays the saved sound.
TEST_F(Standalone, EditorWindowPedalClickChangesTheSoundAndIsRemembered)
{
    const std::string display = testsupport::TestDisplay::name();
    JackServer server(work(), 48000, 256);
    AudioProbe probe(48000 * 120);
    const auto signal = testSignal(48000, 0.3);
    const fs::path file = work() / "sound.mt3";

    // The editor's own size at the default zoom, asked of the plug-in as a host would.
    int editorWidth = 0, editorHeight = 0;
    {
        auto plugin = vst3host::PluginInstance::create(vst3host::Module::load(bundlePath()));
        auto view = plugin->createEditor();
        ASSERT_TRUE(view);
        const auto rect = view->size();
        ASSERT_TRUE(rect.has_value());
        editorWidth = rect->right - rect->left;
        editorHeight = rect->bottom - rect->top;
    }

    auto program =
        start(probe, file, {"--gui", "--save-interval", "0.5"}, programPath(), {{"DISPLAY", display}});
    ProgramWindow window(display, "MarrowtoneThree", 10s);
    ASSERT_EQ(window.size(), std::make_pair(editorWidth, editorHeight));
    EXPECT_EQ(difference(playThrough(probe, *program, signal).audio, signal), "")
        << "the fresh amplifier is not switched off";

    vst3host::X11Input input(display);
    input.click(window.id(), 366, 480); // the pedal's treadle
    // Saved within the save interval (0.5 s), without quitting.
    const auto switchedOn = stateWith({"PowerOnOff=SWITCH ON"}, "on");
    const auto saved = [&]
    {
        std::string problem;
        return StateStore::decode(readBytes(file), problem) == switchedOn;
    };
    for (int i = 0; i < 100 && !saved(); ++i)
        std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(saved()) << "the click did not reach the saved settings\n" << program->output();
    // The click reached the processor between two periods, not after a set-up: no exact lead to
    // give the renderer, so the sound is compared with the switched-off one.
    const auto played = playThrough(probe, *program, signal).audio;
    EXPECT_NE(difference(played, signal), "") << "the pedal click did not switch the amplifier on";
    writeWindowImagePng(window.capture(),
                        fs::path(testsupport::TestEnvironment::outputDir()) / "marrowtone-window.png");

    window.requestClose();
    EXPECT_EQ(program->wait(20s), 0) << program->errors();

    auto again = start(probe, file);
    EXPECT_EQ(playAndCompare(probe, *again, signal, &switchedOn, 48000), "")
        << "the next start forgot the pedal";
    quit(*again);
}

// The window opens at the editor's size for the zoom ("Scale GUI") kept in the settings, the
// way the player left it.
TEST_F(Standalone, WindowOpensAtTheSavedEditorSize)
{
    const std::string display = testsupport::TestDisplay::name();
    JackServer server(work(), 48000, 256);
    AudioProbe probe(48000 * 30);
    std::vector<std::pair<int, int>> sizes;
    for (const char* zoom : {"Small", "Large"})
    {
        SCOPED_TRACE(zoom);
        const auto state = stateWith({std::string("Scale GUI=") + zoom}, zoom);
        const fs::path file = work() / (std::string(zoom) + ".mt3");
        writeBytes(file, StateStore::encode(state));

        auto plugin = vst3host::PluginInstance::create(vst3host::Module::load(bundlePath()));
        ASSERT_EQ(plugin->restoreState({state, std::nullopt}), Steinberg::kResultOk);
        auto view = plugin->createEditor();
        ASSERT_TRUE(view);
        const auto rect = view->size();
        ASSERT_TRUE(rect.has_value());

        auto program = start(probe, file, {"--gui"}, programPath(), {{"DISPLAY", display}});
        ProgramWindow window(display, "MarrowtoneThree", 10s);
        sizes.emplace_back(int(rect->right - rect->left), int(rect->bottom - rect->top));
        EXPECT_EQ(window.size(), sizes.back());
        window.requestClose();
        EXPECT_EQ(program->wait(20s), 0) << program->errors();
        EXPECT_EQ(storedPayload(file), state);
    }
    EXPECT_LT(sizes[0].first, sizes[1].first) << "the zoom did not change the editor's size";
}

} // namespace
