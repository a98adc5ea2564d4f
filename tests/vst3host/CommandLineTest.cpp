/*
 * Tests CommandLine::parse, which turns the arguments after the program name into ToolOptions.
 * Accepted lines check commands, positional arguments, defaults and both option spellings. A
 * parameterized table checks that each bad line throws a ToolError with the usage exit code and a
 * one-line message naming the problem.
 */
#include "CommandLine.h"
#include "ToolError.h"

#include <gtest/gtest.h>

#include <vector>

namespace vst3tool
{
namespace
{

// Takes the vector by value so tests can pass brace lists of literals.
ToolOptions parse(std::vector<std::string_view> args)
{
    return CommandLine::parse(args);
}

TEST(CommandLine, ParsesInfo)
{
    const auto options = parse({"info", "ZamTube"});
    EXPECT_EQ(options.command, ToolOptions::Command::Info);
    EXPECT_EQ(options.bundle, "ZamTube");
}

TEST(CommandLine, ParsesRenderWithOptionsInAnyPositionAndBothSpellings)
{
    // Options may come before, between or after the positional arguments, as "--name value" or
    // "--name=value". A --param splits at its first '=', so "Mode=On" gives name Mode, and the
    // value keeps spaces and a leading minus.
    const auto options = parse({"render", "--block", "64", "B", "in.wav", "--param", "Gain=-6 dB", "out.wav",
                                "--param=Mode=On", "--rate=44100"});
    EXPECT_EQ(options.command, ToolOptions::Command::Render);
    EXPECT_EQ(options.bundle, "B");
    EXPECT_EQ(options.inputPath, "in.wav");
    EXPECT_EQ(options.outputPath, "out.wav");
    EXPECT_EQ(options.blockSize, 64);
    ASSERT_TRUE(options.sampleRate.has_value());
    EXPECT_EQ(*options.sampleRate, 44100.0);
    ASSERT_EQ(options.parameters.size(), 2u);
    EXPECT_EQ(options.parameters[0].name, "Gain");
    EXPECT_EQ(options.parameters[0].value, "-6 dB");
    EXPECT_EQ(options.parameters[1].name, "Mode");
    EXPECT_EQ(options.parameters[1].value, "On");
}

TEST(CommandLine, RenderDefaults)
{
    const auto options = parse({"render", "B", "in.wav", "out.wav"});
    EXPECT_EQ(options.blockSize, ToolOptions::kDefaultBlockSize);
    EXPECT_FALSE(options.sampleRate.has_value());
    EXPECT_TRUE(options.parameters.empty());
}

TEST(CommandLine, ParsesRenderStateFiles)
{
    const auto options =
        parse({"render", "B", "in.wav", "out.wav", "--state-in", "a.state", "--state-out=b.state"});
    EXPECT_EQ(options.stateIn, "a.state");
    EXPECT_EQ(options.stateOut, "b.state");
    EXPECT_TRUE(parse({"render", "B", "in.wav", "out.wav"}).stateIn.empty());
}

TEST(CommandLine, ParsesTheEditorCommands)
{
    const auto snapshot = parse({"snapshot", "B", "--wait", "250", "out.png", "--param", "Drive=6"});
    EXPECT_EQ(snapshot.command, ToolOptions::Command::Snapshot);
    EXPECT_EQ(snapshot.bundle, "B");
    EXPECT_EQ(snapshot.outputPath, "out.png");
    EXPECT_EQ(snapshot.waitMs, 250);
    ASSERT_EQ(snapshot.parameters.size(), 1u);
    // Without --wait the default wait applies.
    EXPECT_EQ(parse({"snapshot", "B", "o.png"}).waitMs, ToolOptions::kDefaultWaitMs);

    const auto editor = parse({"editor", "B", "--param=Drive=6"});
    EXPECT_EQ(editor.command, ToolOptions::Command::Editor);
    EXPECT_EQ(editor.parameters.at(0).value, "6");
}

TEST(CommandLine, HelpWins)
{
    EXPECT_EQ(parse({"--help"}).command, ToolOptions::Command::Help);
    // -h wins even though this render line lacks its input and output files.
    EXPECT_EQ(parse({"render", "B", "-h"}).command, ToolOptions::Command::Help);
}

struct BadCase
{
    std::vector<std::string_view> args;
    const char* messagePart;
};

void PrintTo(const BadCase& c, std::ostream* os)
{
    *os << '[';
    for (std::string_view arg : c.args)
        *os << ' ' << arg;
    *os << " ]";
}

class CommandLineRejects : public ::testing::TestWithParam<BadCase>
{
};

// parse must throw, and only a ToolError is caught. Any other exception fails the test.
TEST_P(CommandLineRejects, WithAUsageErrorNamingTheProblem)
{
    const auto& c = GetParam();
    try
    {
        parse(c.args);
        FAIL() << "accepted";
    }
    catch (const ToolError& e)
    {
        EXPECT_EQ(e.exitCode(), ToolError::kUsage);
        EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
        // The message must fit on one line.
        EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line";
    }
}

// Numbers are checked fully. The block size must be positive and rejects trailing text ("12x") and
// 70000. The rate rejects text, nan and 10, and the wait rejects a negative value and exponent
// notation. A parameter needs a non-empty name before '=', and a state file option needs a
// non-empty file name.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineRejects,
    ::testing::Values(BadCase{{}, "missing command"}, BadCase{{"frobnicate"}, "unknown command"},
                      BadCase{{"info"}, "needs a BUNDLE"}, BadCase{{"info", "A", "B"}, "unexpected argument"},
                      BadCase{{"info", "A", "--block", "8"}, "'--block' does not apply to 'info'"},
                      BadCase{{"info", "A", "--param", "X=1"}, "'--param' does not apply to 'info'"},
                      BadCase{{"editor", "A", "--wait", "5"}, "'--wait' does not apply to 'editor'"},
                      BadCase{{"editor"}, "'editor' needs a BUNDLE"},
                      BadCase{{"snapshot", "A"}, "'snapshot' needs BUNDLE OUT.png"},
                      BadCase{{"snapshot", "A", "o.png", "--wait", "-1"}, "wait '-1'"},
                      BadCase{{"snapshot", "A", "o.png", "--wait", "1e3"}, "wait '1e3'"},
                      BadCase{{"render", "B", "in.wav"}, "needs BUNDLE IN.wav OUT.wav"},
                      BadCase{{"render", "B", "i", "o", "--bogus"}, "unknown option"},
                      BadCase{{"render", "B", "i", "o", "--block"}, "needs a value"},
                      BadCase{{"render", "B", "i", "o", "--block", "0"}, "block size '0'"},
                      BadCase{{"render", "B", "i", "o", "--block", "12x"}, "block size '12x'"},
                      BadCase{{"render", "B", "i", "o", "--block", "70000"}, "block size"},
                      BadCase{{"render", "B", "i", "o", "--rate", "fast"}, "sample rate 'fast'"},
                      BadCase{{"render", "B", "i", "o", "--rate", "nan"}, "sample rate"},
                      BadCase{{"render", "B", "i", "o", "--rate", "10"}, "sample rate"},
                      BadCase{{"render", "B", "i", "o", "--param", "Gain"}, "not NAME=VALUE"},
                      BadCase{{"render", "B", "i", "o", "--param", "=3"}, "not NAME=VALUE"},
                      BadCase{{"render", "B", "i", "o", "--state-out="}, "'--state-out' needs a file name"},
                      BadCase{{"info", "A", "--state-in", "s"}, "'--state-in' does not apply to 'info'"}));

} // namespace
} // namespace vst3tool
