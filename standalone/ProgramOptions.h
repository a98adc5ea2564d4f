#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace marrowtone
{

/** What the command line asks for. */
struct ProgramOptions
{
    /** --bundle PATH; empty: the bundle built beside the program, then the installed one. */
    std::filesystem::path bundle;
    /** --state FILE; empty: the default file in the XDG config folder. */
    std::filesystem::path stateFile;
    /** --no-gui runs headless. */
    bool gui = true;
    /** --connect (default) / --no-connect. */
    bool connect = true;
    /** --in PORT (up to two: left, then right; one feeds both) and --out PORT (left, right). */
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    /** --verbose prints xruns, MIDI-mapped changes and saves as they happen. */
    bool verbose = false;
    /** --save-interval SECONDS: how often a changed state is saved while playing. */
    std::chrono::milliseconds saveInterval{30000};
    /** --check-realtime: watches the audio callback for allocations and blocking calls and
        reports them at the end (needs the call monitor linked in). */
    bool checkRealtime = false;
    bool help = false;

    /** Parses argv[1..]; throws UsageError with one line. */
    static ProgramOptions parse(const std::vector<std::string>& arguments);
    static const char* usage();
};

} // namespace marrowtone
