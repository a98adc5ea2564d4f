// The Linux file selector with stand-in dialog programs in a private file-system root: which
// program runs, the argument vector it gets, its environment, what counts as an answer, and the
// dialog's end when the selector goes away.

#include "PollingRunLoop.h"

#include "vstgui/lib/platform/CurrentTimerLoop.h"
#include "vstgui/lib/platform/linux/X11FileSelector.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace LinuxTest
{
namespace
{

namespace fs = std::filesystem;

// Runs the Linux file selector against shell scripts that stand in for kdialog and zenity. The
// scripts live in a temporary directory that setFileSystemRoot makes the selector's root. Each
// script writes its argument vector and LD_LIBRARY_PATH into files under that root, then runs a
// per-test body that prints the answer. Tests read those files back to see which program ran, with
// what arguments and environment, and which outputs count as chosen paths. Parameterised suites
// cover the choice of program and the parsing of answers. The other tests drive the asynchronous
// run through a PollingRunLoop and check that releasing the selector ends a dialog that is still
// open.
class X11FileSelectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, which
        // std::string::data gives from C++17 on.
        std::string pattern = (fs::temp_directory_path() / "file-selector-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // The selector looks for dialog programs under usr/bin of the root, so the scripts are
        // placed there.
        fs::create_directories(root / "usr/bin");
        X11FileSelector::setFileSystemRoot(root.string());
    }
    void TearDown() override
    {
        // The root is reset to "/" before the directory is deleted, so no later test searches a
        // directory that is gone.
        X11FileSelector::setFileSystemRoot("/");
        fs::remove_all(root);
    }

    // A stand-in dialog: logs each argument on a line of its own (and LD_LIBRARY_PATH), then
    // runs `body`.
    void installDialog(const std::string& name, const std::string& body, bool executable = true)
    {
        const fs::path path = root / "usr/bin" / name;
        // "${LD_LIBRARY_PATH-unset}" substitutes the word only when the variable is not set at
        // all. An empty value is written as an empty line.
        std::ofstream(path) << "#!/bin/sh\n"
                            << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                            << (root / "args").string() << "'\n"
                            << "printf '%s\\n' \"${LD_LIBRARY_PATH-unset}\" > '" << (root / "env").string()
                            << "'\n"
                            << body << "\n";
        // When executable is false, the owner gets read and write but not execute, so the file
        // exists but cannot run. The "name-" cases use this.
        fs::permissions(path,
                        executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    }

    std::vector<std::string> lines(const std::string& file) const
    {
        // If the file is missing, the stream fails, the loop never runs and the result is empty.
        // The tests use this to show that no script started.
        std::ifstream in(root / file);
        std::vector<std::string> result;
        for (std::string line; std::getline(in, line);)
            result.push_back(line);
        return result;
    }

    fs::path root;
};

struct ProgramCase
{
    const char* name;
    std::vector<const char*> installed; // "name" executable, "name-" present but not executable
    CNewFileSelector::Style style;
    bool multiple;
    std::vector<std::string> expectedArgs; // empty: no program runs
};

// Lets gtest print a failing parameter by its name instead of dumping the struct's bytes.
void PrintTo(const ProgramCase& c, std::ostream* os)
{
    *os << c.name;
}

class DialogPrograms : public X11FileSelectorTest, public ::testing::WithParamInterface<ProgramCase>
{
};

TEST_P(DialogPrograms, GetTheirOwnArgumentVector)
{
    const ProgramCase& c = GetParam();
    // The program name is a copy, not a reference, because pop_back changes it when the trailing
    // '-' marks a file that must not be executable.
    for (std::string program : c.installed)
    {
        const bool executable = program.back() != '-';
        if (!executable)
            program.pop_back();
        // Every installed program prints the same path, so only the args file shows which one ran.
        installDialog(program, "echo /chosen/path.txt", executable);
    }
    auto* selector = CNewFileSelector::create(nullptr, c.style);
    selector->setTitle("Save $(touch pwned) Preset");
    selector->setInitialDirectory("/home/user/My Presets");
    selector->setDefaultSaveName("Preset.txt");
    selector->setDefaultExtension(CFileExtension("Text", "txt"));
    selector->setAllowMultiFileSelection(c.multiple);

    // runModal returns only after the script has exited.
    const bool chosen = selector->runModal();
    if (c.expectedArgs.empty())
    {
        EXPECT_FALSE(chosen);
        EXPECT_EQ(selector->getNumSelectedFiles(), 0u);
        // With no program runnable, no script ran, so it never wrote the args file.
        EXPECT_FALSE(fs::exists(root / "args"));
    }
    else
    {
        EXPECT_TRUE(chosen);
        ASSERT_EQ(selector->getNumSelectedFiles(), 1u);
        EXPECT_STREQ(selector->getSelectedFile(0), "/chosen/path.txt");
        // An index past the number of selected files gives nullptr.
        EXPECT_EQ(selector->getSelectedFile(1), nullptr);
        EXPECT_EQ(lines("args"), c.expectedArgs);
    }
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned")) << "no shell saw the title";
    selector->forget();
}

// KdialogSave installs both programs and expects kdialog's arguments. kdialog gets the title and
// directory as separate arguments, while zenity gets them joined as --title= and --filename=. The
// name lambda turns each case's name into a test-name suffix, so names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogPrograms,
    ::testing::Values(
        ProgramCase{"KdialogSave",
                    {"kdialog", "zenity"},
                    CNewFileSelector::kSelectSaveFile,
                    false,
                    {"--getsavefilename", "--title", "Save $(touch pwned) Preset", "/home/user/My Presets"}},
        ProgramCase{"KdialogOpenMultiple",
                    {"kdialog"},
                    CNewFileSelector::kSelectFile,
                    true,
                    {"--getopenfilename", "--separate-output", "--multiple", "--title",
                     "Save $(touch pwned) Preset", "/home/user/My Presets"}},
        ProgramCase{
            "KdialogFolder",
            {"kdialog"},
            CNewFileSelector::kSelectDirectory,
            false,
            {"--getexistingdirectory", "--title", "Save $(touch pwned) Preset", "/home/user/My Presets"}},
        ProgramCase{"ZenitySave",
                    {"zenity"},
                    CNewFileSelector::kSelectSaveFile,
                    false,
                    {"--file-selection", "--save", "--confirm-overwrite",
                     "--title=Save $(touch pwned) Preset", "--filename=/home/user/My Presets"}},
        ProgramCase{"ZenityFolder",
                    {"zenity"},
                    CNewFileSelector::kSelectDirectory,
                    false,
                    {"--file-selection", "--directory", "--title=Save $(touch pwned) Preset",
                     "--filename=/home/user/My Presets"}},
        ProgramCase{"ZenityWhenKdialogIsNotExecutable",
                    {"kdialog-", "zenity"},
                    CNewFileSelector::kSelectSaveFile,
                    false,
                    {"--file-selection", "--save", "--confirm-overwrite",
                     "--title=Save $(touch pwned) Preset", "--filename=/home/user/My Presets"}},
        ProgramCase{"NeitherInstalledMeansCancelled", {}, CNewFileSelector::kSelectSaveFile, false, {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(X11FileSelectorTest, TheDialogRunsWithoutTheHostsLibraryPath)
{
    installDialog("zenity", "echo /x");
    // The last argument, 1, overwrites any value the test process already has.
    setenv("LD_LIBRARY_PATH", "/opt/host/lib", 1);
    auto* selector = CNewFileSelector::create(nullptr, CNewFileSelector::kSelectSaveFile);
    EXPECT_TRUE(selector->runModal());
    // The variable is cleared before the check, so a failing expectation does not leave it set for
    // later tests.
    unsetenv("LD_LIBRARY_PATH");
    // "unset" means the dialog's environment had no such variable, not merely an empty one.
    EXPECT_EQ(lines("env"), std::vector<std::string>{"unset"});
    selector->forget();
}

struct AnswerCase
{
    const char* name;
    const char* script;
    bool multiple;
    std::vector<std::string> paths;
};

void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class DialogAnswers : public X11FileSelectorTest, public ::testing::WithParamInterface<AnswerCase>
{
};

// runModal reports success exactly when at least one path was accepted, and the accepted paths
// must match case.paths in order.
TEST_P(DialogAnswers, CountOnlyAsAbsolutePaths)
{
    const AnswerCase& c = GetParam();
    installDialog("kdialog", c.script);
    auto* selector = CNewFileSelector::create(nullptr, CNewFileSelector::kSelectFile);
    selector->setAllowMultiFileSelection(c.multiple);
    EXPECT_EQ(selector->runModal(), !c.paths.empty());
    std::vector<std::string> paths;
    for (uint32 i = 0; i < selector->getNumSelectedFiles(); ++i)
        paths.push_back(selector->getSelectedFile(i));
    EXPECT_EQ(paths, c.paths);
    selector->forget();
}

// The cases expect exactly one trailing newline to be removed while inner spaces stay, a relative
// path to count as no answer, output with a failing exit status to be ignored, and each line to be
// a separate path when multiple selection is allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, DialogAnswers,
    ::testing::Values(
        AnswerCase{"OneTrailingNewlineRemoved", "printf '/a b/c.txt\\n'", false, {"/a b/c.txt"}},
        AnswerCase{"NoNewline", "printf '/c.txt'", false, {"/c.txt"}},
        AnswerCase{"CancelledPrintsNothing", "exit 1", false, {}},
        AnswerCase{"RelativeIsNotAnAnswer", "echo c.txt", false, {}},
        AnswerCase{"ErrorTextIsNotAnAnswer", "echo 'cannot connect to display'; exit 1", false, {}},
        AnswerCase{"OnePathPerLine", "printf '/a\\n/b\\n'", true, {"/a", "/b"}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(X11FileSelectorTest, RunsBesideTheRunLoopAndAnswersThroughTheCallback)
{
    // The sleep makes the answer arrive after run has returned, so the handler count can be
    // checked while the dialog is still open.
    installDialog("zenity", "sleep 0.1; echo /later.txt");
    auto loop = makeOwned<PollingRunLoop>();
    // This is paired with CurrentTimerLoop::exit at the end, so the loop is not left installed for
    // later tests.
    CurrentTimerLoop::init(loop);
    auto* selector = CNewFileSelector::create(nullptr, CNewFileSelector::kSelectSaveFile);
    std::vector<std::string> answers;
    // run returns at once. The callback receives a count of zero, recorded as "cancelled", when no
    // path was chosen.
    ASSERT_TRUE(selector->run(
        [&](CNewFileSelector* s)
        { answers.push_back(s->getNumSelectedFiles() ? s->getSelectedFile(0) : "cancelled"); }));
    EXPECT_EQ(loop->getNumEventHandlers(), 1u);
    EXPECT_TRUE(loop->runUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, std::vector<std::string>{"/later.txt"});
    EXPECT_EQ(loop->getNumEventHandlers(), 0u);
    selector->forget();
    CurrentTimerLoop::exit(loop);
}

TEST_F(X11FileSelectorTest, ReleasingTheSelectorEndsARunningDialog)
{
    // $$ is the shell's process id. exec replaces the shell with sleep under that same id, so the
    // pid file names the process that is still running.
    installDialog("zenity", "echo $$ > '" + (root / "pid").string() + "'; exec sleep 30");
    auto loop = makeOwned<PollingRunLoop>();
    CurrentTimerLoop::init(loop);
    auto* selector = CNewFileSelector::create(nullptr, CNewFileSelector::kSelectSaveFile);
    bool called = false;
    ASSERT_TRUE(selector->run([&](CNewFileSelector*) { called = true; }));
    // The loop is pumped until the script has written its process id.
    ASSERT_TRUE(loop->runUntil([&] { return lines("pid").size() == 1; }));
    const pid_t dialog = std::stoi(lines("pid")[0]);
    selector->forget();
    // Signal 0 only probes for the process. A child that has ended but was never waited for would
    // still answer 0, so a non-zero result shows it was both ended and reaped.
    EXPECT_NE(kill(dialog, 0), 0) << "the dialog was ended and reaped";
    // The callback must not run once the selector has been released.
    EXPECT_FALSE(called);
    EXPECT_EQ(loop->getNumEventHandlers(), 0u);
    CurrentTimerLoop::exit(loop);
}

} // namespace
} // namespace LinuxTest
