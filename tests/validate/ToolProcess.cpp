/*
 * Runs the tool as a child process for tests and reads back what it wrote. runTool builds argv
 * from the path the test environment gives under VST3TOOL_PATH plus the arguments, copies the
 * current environment with the fault variable replaced, sends stdout and stderr to files in a
 * scratch folder, waits for the child, then reads both files with slurp. makeScratch supplies such
 * a folder, and checkStatuses scans a JSON report's text for check names and statuses rather than
 * parsing it fully.
 */
#include "ToolProcess.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

namespace validatetest
{

namespace
{

// Reads a whole file into a string; a file that cannot be opened yields an empty string, so
// missing output reads as no output.
std::string slurp(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

ToolRun runTool(const std::vector<std::string>& args, const std::string& faults,
                const std::filesystem::path& scratch)
{
    // argv[0] is the tool's path, and posix_spawn (unlike posix_spawnp) uses it as given, with no
    // PATH search.
    std::vector<std::string> all{testsupport::TestEnvironment::path("VST3TOOL_PATH")};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : all)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    std::vector<std::string> environment;
    // An inherited FAULTY_PLUGIN_FAULTS is dropped so the child sees only the faults given here,
    // or none when `faults` is empty.
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string(*e).rfind("FAULTY_PLUGIN_FAULTS=", 0) != 0)
            environment.emplace_back(*e);
    if (!faults.empty())
        environment.push_back("FAULTY_PLUGIN_FAULTS=" + faults);
    std::vector<char*> envp;
    for (auto& e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    const auto outPath = scratch / "stdout.txt";
    const auto errPath = scratch / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are opened in the child with O_TRUNC, so a second run in the same
    // scratch folder replaces the earlier output.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ToolRun result;
    // When the child cannot start, the test is marked failed and the default ToolRun (exit code
    // -1, empty output) is returned.
    if (spawned != 0)
    {
        ADD_FAILURE() << "cannot start " << argv[0];
        return result;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A death by signal is reported the way shells do: a child killed by signal 11 gives 139.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    return result;
}

std::filesystem::path makeScratch()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "validate-test-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place and creates the folder, so the string now names a new
    // empty folder.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

std::map<std::string, std::string> checkStatuses(const std::filesystem::path& json)
{
    std::map<std::string, std::string> statuses;
    const std::string text = slurp(json);
    // Each check is written as "name": "...", "purpose": "...", "status": "..."; the purpose is
    // free text with JSON escapes, the name and status are plain words.
    const std::string nameKey = "\"name\": \"";
    const std::string purposeKey = "\", \"purpose\": \"";
    const std::string statusKey = "\", \"status\": \"";
    // A key match that does not fit the expected shape is skipped and the search resumes after it.
    // For example `"name": "a", "purpose": "b \"c\"", "status": "pass"` yields a -> pass.
    for (std::size_t at = text.find(nameKey); at != std::string::npos; at = text.find(nameKey, at))
    {
        at += nameKey.size();
        const std::size_t nameEnd = text.find('"', at);
        if (nameEnd == std::string::npos || nameEnd == at ||
            text.compare(nameEnd, purposeKey.size(), purposeKey) != 0)
            continue;
        std::size_t purposeEnd = nameEnd + purposeKey.size();
        // A backslash also skips the character after it, so an escaped quote inside the purpose
        // does not end it.
        while (purposeEnd < text.size() && text[purposeEnd] != '"')
            purposeEnd += text[purposeEnd] == '\\' ? 2 : 1;
        if (purposeEnd >= text.size() || text.compare(purposeEnd, statusKey.size(), statusKey) != 0)
            continue;
        const std::size_t statusBegin = purposeEnd + statusKey.size();
        std::size_t statusEnd = statusBegin;
        // The status may hold only lowercase letters and must end in a closing quote.
        while (statusEnd < text.size() && text[statusEnd] >= 'a' && text[statusEnd] <= 'z')
            ++statusEnd;
        if (statusEnd == statusBegin || statusEnd >= text.size() || text[statusEnd] != '"')
            continue;
        // If a name occurs twice, its later status wins.
        statuses[text.substr(at, nameEnd - at)] = text.substr(statusBegin, statusEnd - statusBegin);
        at = statusEnd;
    }
    return statuses;
}

} // namespace validatetest
