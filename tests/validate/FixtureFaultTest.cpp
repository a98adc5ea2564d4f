// vst3tool validate on a fixture plug-in with one fault at a time: each fault must be caught by the
// check made for it, and the fixture without faults must pass every check.

#include "TestEnvironment.h"
#include "ToolProcess.h"

#include "TestDisplay.h"

#include <gtest/gtest.h>

namespace validatetest
{
namespace
{

namespace fs = std::filesystem;

// One row of the parameterised test: a fault list in the plug-in's FAULTY_PLUGIN_FAULTS syntax,
// and the check whose status must be fail.
struct FaultCase
{
    const char* name;
    const char* faults;
    const char* failingCheck;      ///< the check that must fail
    const char* evidence = "";     ///< text its failing line must hold
    const char* passingCheck = ""; ///< a check next to it that must not fail for this fault
};

// Lets gtest name a parameter by its case name instead of dumping its bytes.
void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class FixtureFault : public ::testing::TestWithParam<FaultCase>
{
protected:
    // Each test gets its own scratch directory, removed with its contents afterwards.
    void SetUp() override { scratch = makeScratch(); }
    void TearDown() override { fs::remove_all(scratch); }

    /** Runs the suite at the lowest strictness (the faults show at once) with a fixed seed. */
    std::map<std::string, std::string> validate(const std::string& faults, ToolRun& run)
    {
        // The returned map, read from this JSON report, is keyed by check name. run receives the
        // exit code and output.
        const auto json = scratch / "report.json";
        run = runTool({"validate", testsupport::TestEnvironment::path("FAULTY_BUNDLE_PATH"), "--strictness",
                       "1", "--seed", "7", "--json", json.string()},
                      faults, scratch);
        return checkStatuses(json);
    }

    fs::path scratch;
};

TEST_P(FixtureFault, IsCaughtByItsCheck)
{
    ToolRun run;
    const auto statuses = validate(GetParam().faults, run);
    EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
    // Asserting first means a check absent from the report stops here, instead of at() throwing.
    ASSERT_TRUE(statuses.count(GetParam().failingCheck)) << run.out;
    EXPECT_EQ(statuses.at(GetParam().failingCheck), "fail") << run.out;
    // An empty evidence string always matches, because find of "" returns 0, so such cases check
    // only the status.
    EXPECT_NE(run.out.find(GetParam().evidence), std::string::npos) << run.out;
    // Guards against a fault tripping a neighbouring check as well. For example, Shape's NaN must
    // leave extremes.range-ends passing.
    if (*GetParam().passingCheck != '\0')
    {
        EXPECT_EQ(statuses.at(GetParam().passingCheck), "pass") << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FixtureFault,
    ::testing::Values(FaultCase{"AllocatesInProcess", "alloc-in-process", "realtime.process"},
                      FaultCase{"LocksInProcess", "lock-in-process", "realtime.process"},
                      FaultCase{"StateDoesNotRoundTrip", "state-no-roundtrip", "state.round-trip"},
                      FaultCase{"ReportsWrongArrangement", "wrong-arrangement", "buses.arrangements"},
                      FaultCase{"RefusesSetup", "refuse-setup", "lifecycle.activation"},
                      FaultCase{"RefusesActivation", "refuse-activate", "lifecycle.activation"},
                      FaultCase{"RefusesItsOwnState", "refuse-state", "state.round-trip"},
                      FaultCase{"RefusesItsControllerState", "refuse-controller-state", "state.round-trip"},
                      FaultCase{"RefusesProcess", "refuse-process", "processing.block-sizes"},
                      FaultCase{"StopsAtAnEmptyQueue", "stop-at-empty-queue", "processing.empty-queue"},
                      // Faults that show at one value only: the failing line names the parameter,
                      // the value and the first bad frame.
                      FaultCase{"UnstableAtRangeEnd", "unstable-at-range-end", "extremes.range-ends",
                                "parameter 0 'Gain' at 1 (exactly 1, \"1.0000\") with a sine, the others at "
                                "their defaults: output channel 0 frame "},
                      FaultCase{"NanAtListEntry", "nan-at-list-entry", "extremes.list-entries",
                                "parameter 2 'Shape' at 0.5 (entry 3 of 5, \"Bright\") with silence, the "
                                "others at their defaults: output channel 0 "
                                "frame 0 is ",
                                "extremes.range-ends"},
                      FaultCase{"NanAtStep", "nan-at-step", "extremes.steps",
                                "parameter 3 'Stages' at 0.875 (one step in from 1, of 8, \"0.8750\") with "
                                "silence, the others at their defaults: output "
                                "channel 0 frame 0 is ",
                                "extremes.list-entries"},
                      FaultCase{
                          "OffsetAfterTheInputStops", "offset-when-inverted", "extremes.range-ends",
                          "parameter 1 'Invert' at 1 (exactly 1, \"On\") with silence, the others at their "
                          "defaults: output channel 0 frame 33600 is 0.00999999978, not silent (the input "
                          "stopped at frame 9600; latency 0 frames, no tail)"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// An empty fault list gives the plug-in with no switches. createView returns null and initialize
// adds only audio buses, so the editor and event checks can only skip.
TEST_F(FixtureFault, WithoutFaultsPassesEveryCheckAndPrintsItsSeed)
{
    ToolRun run;
    const auto statuses = validate("", run);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("seed 7 (replay with --seed 7)"), std::string::npos) << run.out;
    EXPECT_GE(statuses.size(), 30u);
    for (const auto& [name, status] : statuses)
        EXPECT_NE(status, "fail") << name << "\n" << run.out;
    // Its subjects that are missing are skips, not passes.
    EXPECT_EQ(statuses.at("processing.events"), "skip");
    EXPECT_EQ(statuses.at("editor.lifecycle"), "skip");
    EXPECT_EQ(statuses.at("editor.while-processing"), "skip");
    EXPECT_EQ(statuses.at("extremes.steps"), "pass");
    EXPECT_EQ(statuses.at("extremes.list-entries"), "pass");
    EXPECT_EQ(statuses.at("realtime.process"), "pass") << "the call monitor is linked into vst3tool";
}

TEST_F(FixtureFault, ItsEditorPassesTheEditorChecksWhileProcessRuns)
{
    testsupport::TestDisplay::name();
    const auto json = scratch / "report.json";
    // The editor switch gives the view that reads the atomic published gain, which the editor
    // checks at strictness 2 must accept while process runs.
    const auto run = runTool({"validate", testsupport::TestEnvironment::path("FAULTY_BUNDLE_PATH"), "--only",
                              "editor", "--strictness", "2", "--seed", "7", "--json", json.string()},
                             "editor", scratch);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto statuses = checkStatuses(json);
    EXPECT_EQ(statuses.at("editor.lifecycle"), "pass") << run.out;
    EXPECT_EQ(statuses.at("editor.while-processing"), "pass") << run.out;
}

TEST_F(FixtureFault, LatencyIsNoFault)
{
    ToolRun run;
    // latency=100 goes into m_latency, not the fault list, so the plug-in only delays and reports
    // 100 frames.
    const auto statuses = validate("latency=100", run);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

} // namespace
} // namespace validatetest
