// The standalone program's pieces without a server: the settings file, the command line, the MIDI
// table and the audio engine on the real plug-in.

#include "AudioEngine.h"
#include "ControllerMap.h"
#include "ProgramOptions.h"
#include "StandaloneError.h"
#include "StateStore.h"
#include "UsageError.h"

#include "Module.h"
#include "PluginInstance.h"

#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace
{

namespace fs = std::filesystem;
using namespace marrowtone;

// Gives each test an empty folder of its own below the test program's output folder, first
// deleting whatever an earlier run left there; it throws when MT_TEST_OUTPUT_DIR is not set.
fs::path freshFolder(const char* name)
{
    const fs::path folder = fs::path(testsupport::TestEnvironment::outputDir()) / "unit" / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty vector rather
// than an error.
std::vector<std::uint8_t> bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// ---- Settings file ----------------------------------------------------------------------------

TEST(StateStoreTest, EveryDamagedByteIsCaughtAndAGoodFileRoundTrips)
{
    // The pattern i * 7 + 3, cut to 8 bits, makes the bytes varied: i = 40 gives 283, stored as
    // 27.
    std::vector<std::uint8_t> payload(378);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const auto file = StateStore::encode(payload);
    std::string problem;
    ASSERT_EQ(StateStore::decode(file, problem), payload);

    // Flips the lowest bit of one byte at a time, across the whole encoded file and not only the
    // payload, and each such copy must be refused.
    for (std::size_t i = 0; i < file.size(); ++i)
    {
        auto damaged = file;
        damaged[i] ^= 0x01;
        EXPECT_FALSE(StateStore::decode(damaged, problem).has_value()) << "byte " << i;
    }
    // Files cut short at three lengths (empty, 19 bytes, one byte short) must all be refused, and
    // one byte too many is refused below, so a file of the wrong length in either direction never
    // decodes.
    for (std::size_t size : {std::size_t(0), std::size_t(19), file.size() - 1})
        EXPECT_FALSE(StateStore::decode({file.begin(), file.begin() + long(size)}, problem)) << size;
    auto longer = file;
    longer.push_back(0);
    EXPECT_FALSE(StateStore::decode(longer, problem));
}

TEST(StateStoreTest, SavesByRenameAndKeepsEveryDamagedFileAside)
{
    // The "deep" folder does not exist yet, and loading before any save reports Missing rather
    // than Damaged or an error.
    const auto folder = freshFolder("store");
    const StateStore store(folder / "deep" / "state.mt3");
    EXPECT_EQ(store.load().kind, StateStore::Loaded::Kind::Missing);

    // The second save replaces the first, and the folder count below shows that no temporary file
    // from either save remains.
    store.save({1, 2, 3});
    store.save({4, 5});
    auto loaded = store.load();
    ASSERT_EQ(loaded.kind, StateStore::Loaded::Kind::Good);
    EXPECT_EQ(loaded.payload, (std::vector<std::uint8_t>{4, 5}));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "deep"), fs::directory_iterator()), 1)
        << "a temporary file was left behind";

    // Two rounds of junk: each damaged file is moved aside, and the second one must not overwrite
    // the first.
    for (const std::uint8_t mark : {'a', 'b'})
    {
        std::ofstream(store.path(), std::ios::binary) << "junk" << mark;
        ASSERT_EQ(store.load().kind, StateStore::Loaded::Kind::Damaged);
        store.setAside();
        EXPECT_FALSE(fs::exists(store.path()));
    }
    // The first file set aside takes the plain ".damaged" suffix and the next one takes
    // ".damaged-2".
    EXPECT_EQ(bytesOf(folder / "deep" / "state.mt3.damaged"),
              (std::vector<std::uint8_t>{'j', 'u', 'n', 'k', 'a'}));
    EXPECT_EQ(bytesOf(folder / "deep" / "state.mt3.damaged-2"),
              (std::vector<std::uint8_t>{'j', 'u', 'n', 'k', 'b'}));

    // A state path that is a folder makes load throw instead of reporting Missing or Damaged.
    fs::create_directories(folder / "dir.mt3");
    EXPECT_THROW(StateStore(folder / "dir.mt3").load(), StandaloneError);
    // A folder that cannot be made fails the save with a message, leaving nothing behind.
    std::ofstream(folder / "file") << "x";
    EXPECT_THROW(StateStore(folder / "file" / "state.mt3").save({1}), StandaloneError);
}

// These calls change the environment of the whole test process.
TEST(StateStoreTest, DefaultPathFollowsXdgConfigHome)
{
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg-test", 1);
    // An absolute XDG_CONFIG_HOME is used as it stands, with marrowtone/state.mt3 added below it.
    EXPECT_EQ(StateStore::defaultPath(), fs::path("/tmp/xdg-test/marrowtone/state.mt3"));
    ::setenv("XDG_CONFIG_HOME", "relative", 1); // not absolute: ignored, as the XDG rules say
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(StateStore::defaultPath(), fs::path("/home/player/.config/marrowtone/state.mt3"));
}

// ---- Command line -----------------------------------------------------------------------------

TEST(ProgramOptionsTest, ParsesWhatAPlayerTypesAndRejectsTheRest)
{
    // The list holds only the arguments, without the program name. "2.5" seconds becomes 2500 ms,
    // and --out may be repeated.
    const auto o =
        ProgramOptions::parse({"--no-gui", "--in", "system:capture_2", "--out", "a:1", "--out", "a:2",
                               "--state", "lead.mt3", "--save-interval", "2.5", "--no-connect"});
    EXPECT_FALSE(o.gui);
    EXPECT_FALSE(o.connect);
    EXPECT_EQ(o.inputs, (std::vector<std::string>{"system:capture_2"}));
    EXPECT_EQ(o.outputs, (std::vector<std::string>{"a:1", "a:2"}));
    EXPECT_EQ(o.stateFile, fs::path("lead.mt3"));
    EXPECT_EQ(o.saveInterval, std::chrono::milliseconds(2500));
    // With no arguments, connecting is on by default.
    EXPECT_TRUE(ProgramOptions::parse({}).connect);

    // Each of these must be refused: --state with no value, a third --in, an interval of zero, an
    // interval with a unit, a state path that names a folder, and an unknown option.
    const std::vector<std::vector<std::string>> bad{
        {"--state"},
        {"--in", "a", "--in", "b", "--in", "c"},
        {"--save-interval", "0"},
        {"--save-interval", "5s"},
        {"--state", "folder/"},
        {"-x"},
    };
    for (const auto& args : bad)
        EXPECT_THROW(ProgramOptions::parse(args), UsageError) << args.front();
}

// ---- On the plug-in ---------------------------------------------------------------------------

class OnThePlugin : public ::testing::Test
{
protected:
    // Each test loads the bundle named by MT_BUNDLE_PATH and gets a new plug-in instance, so state
    // never carries from one test to the next.
    void SetUp() override
    {
        plugin = vst3host::PluginInstance::create(
            vst3host::Module::load(testsupport::TestEnvironment::path("MT_BUNDLE_PATH")));
    }
    std::unique_ptr<vst3host::PluginInstance> plugin;
};

TEST_F(OnThePlugin, ControllerMessagesTranslateThroughThePluginsMapping)
{
    const ControllerMap map(*plugin);
    struct Case
    {
        std::vector<std::uint8_t> message;
        Steinberg::Vst::ParamID id;
        double value;
    };
    // The status byte 0xBn is a control change on channel n + 1. In these cases controller c maps
    // to id 1000 + c, channel pressure to 1128 and pitch bend to 1129. Pitch bend joins its two
    // 7-bit bytes, low byte first: 0x7F, 0x7F gives 16383 and a value of 1.0, while 0x00, 0x40
    // gives 0x40 << 7 = 8192.
    const std::vector<Case> cases{
        {{0xB0, 7, 127}, 1007, 1.0},
        {{0xBF, 1, 0}, 1001, 0.0}, // channel 16: every channel maps alike
        {{0xB3, 74, 64}, 1074, 64 / 127.0},
        {{0xD5, 100}, 1128, 100 / 127.0}, // channel pressure
        {{0xE0, 0x7F, 0x7F}, 1129, 1.0},  // pitch bend, 14 bits
        {{0xE0, 0x00, 0x40}, 1129, 8192 / 16383.0},
        {{0x90, 60, 100}, ControllerMap::kNone, 0}, // note on: no parameter
        {{0xB0, 7}, ControllerMap::kNone, 0},       // cut short
    };
    for (const auto& c : cases)
    {
        const auto change = map.translate(c.message.data(), c.message.size());
        EXPECT_EQ(change.id, c.id) << int(c.message[0]);
        // A message with no parameter has no value worth checking.
        if (c.id != ControllerMap::kNone)
        {
            EXPECT_DOUBLE_EQ(change.value, c.value) << int(c.message[0]);
        }
    }
    // 16 × 130 = 2080 mappings, which matches ids 1000 to 1129 on every channel.
    EXPECT_EQ(map.mappedCount(), 16 * 130);
}

// The engine plays silence for a period of any size but the prepared one, follows a new format
// once prepared for it, and carries editor edits to the processor.
TEST_F(OnThePlugin, EngineSilencesForeignPeriodsAndCarriesEdits)
{
    // Prepared for 48000 Hz and 64 frames, so the 128-frame period below counts as a foreign size.
    AudioEngine engine(*plugin);
    engine.prepare(48000, 64);
    // The outputs start at 9.0, so a zero in them shows the engine wrote there.
    std::vector<float> in(128), outL(128, 9.0f), outR(128, 9.0f);
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = 0.5f * std::sin(0.05f * float(i));
    // The same mono buffer feeds both input channels.
    float* inputs[2] = {in.data(), in.data()};
    float* outputs[2] = {outL.data(), outR.data()};

    engine.processPeriod(128, inputs, outputs, nullptr);
    EXPECT_EQ(engine.silentPeriods(), 1u);
    EXPECT_TRUE(std::all_of(outL.begin(), outL.end(), [](float v) { return v == 0.0f; }));

    // request only records the wanted format, which stays pending until prepare is called with the
    // same format.
    engine.request(48000, 128);
    EXPECT_TRUE(engine.formatChangePending());
    engine.prepare(48000, 128);
    EXPECT_FALSE(engine.formatChangePending());
    engine.processPeriod(128, inputs, outputs, nullptr);
    EXPECT_EQ(engine.processedPeriods(), 1u);
    // An exact match, sample for sample, with the input.
    EXPECT_EQ(outL, in) << "switched off, the amplifier passes audio through";

    const auto power = plugin->findParameter("PowerOnOff");
    ASSERT_TRUE(power);
    // pushEdit reports whether the edit was taken. Several periods then run before the output is
    // compared.
    ASSERT_TRUE(engine.pushEdit(power->id, 1.0));
    for (int i = 0; i < 8; ++i)
        engine.processPeriod(128, inputs, outputs, nullptr);
    EXPECT_NE(outL, in) << "the edit did not reach the processor";
}

} // namespace
