#pragma once

#include <filesystem>
#include <string>

namespace testsupport
{

/** Ardour 7's own VST 3 scanner (Debian's ardour package), run on one bundle in a separate
    process as Ardour runs it. The scanner writes its cache file below $HOME/.cache/ardour7, so each
    caller gives it a home of its own; Ardour's GUI later reads plug-ins from that cache only. */
class ArdourScanner
{
public:
    static constexpr const char* program = "/usr/lib/ardour7/ardour-vst3-scanner";

    struct Result
    {
        std::string output; // stdout and stderr
        int exitStatus = -1;
        std::filesystem::path cacheFile; // the .v3i written below home, empty when none
        std::string cache;               // its contents
    };

    static bool installed();

    /** `ardour-vst3-scanner -f BUNDLE` with HOME set to `home`, bounded to two minutes. */
    static Result scan(const std::filesystem::path& home, const std::filesystem::path& bundle);

    /** The value of `name` on the cache's <VST3Info> element; "<missing>" when absent. */
    static std::string attribute(const std::string& cache, const std::string& name);
};

} // namespace testsupport
