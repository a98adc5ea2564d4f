/*
 * Runs the scanner through the shell with HOME and XDG_CACHE_HOME pointed at the caller's folder,
 * and keeps its merged output and its exit status. It then searches that folder for a written .v3i
 * cache and reads it as text. attribute pulls one attribute value out of that text by plain string
 * search, with no XML parsing.
 */
#include "ArdourScanner.h"

#include "ShellCommand.h"

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace testsupport
{

bool ArdourScanner::installed()
{
    return fs::exists(program);
}

ArdourScanner::Result ArdourScanner::scan(const fs::path& home, const fs::path& bundle)
{
    // timeout ends the scanner after 120 seconds, and 2>&1 puts its error output into the captured
    // text.
    const auto run = ShellCommand::run("HOME=" + ShellCommand::quote(home.string()) +
                                       " XDG_CACHE_HOME=" + ShellCommand::quote((home / ".cache").string()) +
                                       " LD_LIBRARY_PATH=/usr/lib/ardour7 timeout 120 " + program + " -f " +
                                       ShellCommand::quote(bundle.string()) + " 2>&1");
    Result result;
    result.output = run.output;
    result.exitStatus = run.exitStatus;
    std::error_code error;
    // The error_code form ends the walk when an entry cannot be read, instead of throwing. When
    // several .v3i files exist, the last one visited wins.
    for (auto entry = fs::recursive_directory_iterator(home, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error))
        if (entry->path().extension() == ".v3i")
        {
            result.cacheFile = entry->path();
            std::ifstream in(entry->path());
            result.cache.assign(std::istreambuf_iterator<char>(in), {});
        }
    return result;
}

std::string ArdourScanner::attribute(const std::string& cache, const std::string& name)
{
    // The leading space stops the key from matching the end of a longer name: looking for "id"
    // does not match inside ` uid="`.
    const std::string key = " " + name + "=\"";
    const size_t info = cache.find("<VST3Info");
    if (info == std::string::npos)
        return "<missing>";
    const size_t start = cache.find(key, info);
    if (start == std::string::npos)
        return "<missing>";
    const size_t valueStart = start + key.size();
    // Without a closing quote, find returns npos and substr takes the rest of the text.
    return cache.substr(valueStart, cache.find('"', valueStart) - valueStart);
}

} // namespace testsupport
