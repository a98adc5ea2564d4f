/*
 * Turns the tool's argument list into ToolOptions and rejects anything malformed with a usage
 * ToolError. parse() takes the command from the first argument, then walks the rest once. Plain
 * words become positionals. "--name value" and "--name=value" options are checked against the
 * command already chosen and handed to parse* helpers that check each value's form and range.
 * Last, the positional count is checked against what the command needs. A help flag met before any
 * error returns at once with the Help command.
 */
#include "CommandLine.h"

#include "ToolError.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace vst3tool
{

namespace
{

[[noreturn]] void usageError(const std::string& message)
{
    // Every argument error raised in this file carries ToolError::kUsage.
    throw ToolError(message, ToolError::kUsage);
}

std::string quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

/** Splits "--name=value" into its parts; `value` stays empty without '='. */
bool splitInlineValue(std::string_view arg, std::string_view& name, std::string_view& value)
{
    // Splits at the first '=', so "--param=gain=3" gives the name "--param" and the value
    // "gain=3".
    const auto eq = arg.find('=');
    if (eq == std::string_view::npos)
    {
        name = arg;
        return false;
    }
    name = arg.substr(0, eq);
    value = arg.substr(eq + 1);
    return true;
}

} // namespace

std::string CommandLine::usage()
{
    return "usage: vst3tool info BUNDLE\n"
           "       vst3tool render BUNDLE IN.wav OUT.wav [--param NAME=VALUE]... [--block N] [--rate R]\n"
           "                       [--state-in FILE] [--state-out FILE]\n"
           "       vst3tool editor BUNDLE [--param NAME=VALUE]...\n"
           "       vst3tool snapshot BUNDLE OUT.png [--param NAME=VALUE]... [--wait MS]\n"
           "       vst3tool validate BUNDLE [--strictness 1..10] [--seed N] [--json FILE] [--html FILE]\n"
           "                         [--only GROUP,...]\n"
           "\n"
           "BUNDLE is a bundle name searched in ~/.vst3, /usr/local/lib/vst3 and /usr/lib/vst3,\n"
           "or a path to a .vst3 bundle. NAME is a parameter title or numeric id; VALUE is in the\n"
           "parameter's units or one of its entry names. --block sets the block size (default 512),\n"
           "--rate the processing rate in Hz (default: the input file's rate; nothing is resampled).\n"
           "--state-in restores a component state saved by --state-out before the settings apply;\n"
           "--state-out saves the component state after the render.\n"
           "'editor' opens the plug-in's editor in a window on $DISPLAY until the window is closed.\n"
           "'snapshot' opens it (under a private Xvfb when DISPLAY is not set), lets it run for\n"
           "--wait milliseconds (default 500), writes the window's pixels to OUT.png and closes it.\n"
           "validate runs the check groups factory, buses, parameters, lifecycle, processing,\n"
           "extremes, automation, state, realtime, threads and editor (default strictness 5); it\n"
           "exits with 1 when any check fails. --json and --html write the report as JSON or as one\n"
           "self-contained HTML page with plots of failing audio.\n";
}

ToolOptions CommandLine::parse(std::span<const std::string_view> args)
{
    ToolOptions options;
    if (args.empty())
        usageError("missing command (try 'vst3tool --help')");

    const std::string_view command = args[0];
    // "help" and the help flags are accepted as the command word itself, with nothing else
    // checked.
    if (command == "-h" || command == "--help" || command == "help")
    {
        options.command = ToolOptions::Command::Help;
        return options;
    }
    if (command == "info")
        options.command = ToolOptions::Command::Info;
    else if (command == "render")
        options.command = ToolOptions::Command::Render;
    else if (command == "editor")
        options.command = ToolOptions::Command::Editor;
    else if (command == "snapshot")
        options.command = ToolOptions::Command::Snapshot;
    else if (command == "validate")
        options.command = ToolOptions::Command::Validate;
    else
        usageError("unknown command " + quoted(command) +
                   " (expected 'info', 'render', 'editor', 'snapshot' or 'validate')");
    const std::string_view commandName = command;

    std::vector<std::string_view> positional;
    bool optionsEnded = false;
    for (std::size_t i = 1; i < args.size(); ++i)
    {
        const std::string_view arg = args[i];
        // A lone "-", any word not starting with '-' (including an empty argument) and everything
        // after "--" are positional.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-')
        {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--")
        {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h" || arg == "--help")
        {
            options.command = ToolOptions::Command::Help;
            return options;
        }

        std::string_view name;
        std::string_view value;
        // Without '=' the name must be a known option before the next argument is taken as its
        // value. That value is taken whatever it looks like, so "--rate -5" passes "-5" to
        // parseSampleRate, which rejects it.
        if (!splitInlineValue(arg, name, value))
        {
            if (name != "--param" && name != "--block" && name != "--rate" && name != "--wait" &&
                name != "--strictness" && name != "--seed" && name != "--json" && name != "--html" &&
                name != "--only" && name != "--state-in" && name != "--state-out")
                usageError("unknown option " + quoted(arg));
            if (i + 1 >= args.size())
                usageError("option " + quoted(name) + " needs a value");
            value = args[++i];
        }

        // The command is fixed from args[0] before this loop, so whether an option applies is
        // known as soon as the option is met.
        const bool validateOption = name == "--strictness" || name == "--seed" || name == "--json" ||
                                    name == "--html" || name == "--only";
        if (validateOption)
        {
            if (options.command != ToolOptions::Command::Validate)
                usageError("option " + quoted(name) + " applies only to 'validate'");
            if (name == "--strictness")
                options.strictness = parseStrictness(value);
            else if (name == "--seed")
                options.seed = parseSeed(value);
            else if (name == "--json" || name == "--html")
            {
                if (value.empty())
                    usageError("option " + quoted(name) + " needs a file name");
                (name == "--json" ? options.jsonPath : options.htmlPath) = std::string(value);
            }
            else
                options.groups = parseGroups(value);
            continue;
        }
        const bool render = options.command == ToolOptions::Command::Render;
        const bool snapshot = options.command == ToolOptions::Command::Snapshot;
        const bool takesParameters = options.command != ToolOptions::Command::Info;
        if (name == "--param" && takesParameters)
            options.parameters.push_back(parseParameter(value));
        else if (name == "--block" && render)
            options.blockSize = parseBlockSize(value);
        else if (name == "--rate" && render)
            options.sampleRate = parseSampleRate(value);
        else if (name == "--wait" && snapshot)
            options.waitMs = parseWait(value);
        else if ((name == "--state-in" || name == "--state-out") && render)
        {
            if (value.empty())
                usageError("option " + quoted(name) + " needs a file name");
            (name == "--state-in" ? options.stateIn : options.stateOut) = std::string(value);
        }
        else if (name == "--param" || name == "--block" || name == "--rate" || name == "--wait" ||
                 name == "--state-in" || name == "--state-out")
            usageError("option " + quoted(name) + " does not apply to " + quoted(commandName));
        else
            usageError("unknown option " + quoted(name));
    }

    // expected stays 1 for info, editor and validate; render needs 3 positionals and snapshot 2.
    std::size_t expected = 1;
    const char* needs = "'info' needs a BUNDLE";
    switch (options.command)
    {
    case ToolOptions::Command::Render:
        expected = 3;
        needs = "'render' needs BUNDLE IN.wav OUT.wav";
        break;
    case ToolOptions::Command::Snapshot:
        expected = 2;
        needs = "'snapshot' needs BUNDLE OUT.png";
        break;
    case ToolOptions::Command::Editor:
        needs = "'editor' needs a BUNDLE";
        break;
    case ToolOptions::Command::Validate:
        needs = "'validate' needs a BUNDLE";
        break;
    default:
        break;
    }
    if (positional.size() < expected)
        usageError(needs);
    // The first extra argument is named; "info a b" reports 'b'.
    if (positional.size() > expected)
        usageError("unexpected argument " + quoted(positional[expected]));

    // positional[0] exists here, since every command needs at least one positional and the count
    // has matched.
    options.bundle = std::string(positional[0]);
    if (options.command == ToolOptions::Command::Render)
    {
        options.inputPath = std::string(positional[1]);
        options.outputPath = std::string(positional[2]);
        // An empty argument passes the positional count, so empty names are caught here.
        if (options.bundle.empty() || options.inputPath.empty() || options.outputPath.empty())
            usageError("BUNDLE, IN.wav and OUT.wav must not be empty");
    }
    else if (options.command == ToolOptions::Command::Snapshot)
    {
        options.outputPath = std::string(positional[1]);
        if (options.bundle.empty() || options.outputPath.empty())
            usageError("BUNDLE and OUT.png must not be empty");
    }
    else if (options.bundle.empty())
        usageError("BUNDLE must not be empty");
    return options;
}

int CommandLine::parseBlockSize(std::string_view text)
{
    int value = 0;
    // from_chars accepts no leading '+', no spaces and no overflow, and the end check rejects
    // trailing text such as "256k".
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < kMinBlockSize ||
        value > kMaxBlockSize)
        usageError("block size " + quoted(text) + " is not a whole number from " +
                   std::to_string(kMinBlockSize) + " to " + std::to_string(kMaxBlockSize));
    return value;
}

double CommandLine::parseSampleRate(std::string_view text)
{
    // strtod needs a null-terminated string, hence the copy. It accepts leading whitespace and
    // exponents, so "4.8e4" reads as 48000. The end check rejects "48000Hz", and isfinite rejects
    // the "inf" and "nan" that strtod would accept.
    const std::string copy(text);
    char* end = nullptr;
    const double value = copy.empty() ? 0.0 : std::strtod(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value) ||
        value < kMinSampleRate || value > kMaxSampleRate)
        usageError("sample rate " + quoted(text) + " is not a number of Hz from 1000 to 1536000");
    return value;
}

int CommandLine::parseStrictness(std::string_view text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > 10)
        usageError("strictness " + quoted(text) + " is not a whole number from 1 to 10");
    return value;
}

std::uint64_t CommandLine::parseSeed(std::string_view text)
{
    std::uint64_t value = 0;
    // Unsigned from_chars rejects a leading '-' and values of 2^64 or more.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        usageError("seed " + quoted(text) + " is not a whole number from 0 to 18446744073709551615");
    return value;
}

std::vector<std::string> CommandLine::parseGroups(std::string_view text)
{
    static const char* const known[] = {"factory",    "buses",    "parameters", "lifecycle",
                                        "processing", "extremes", "automation", "state",
                                        "realtime",   "threads",  "editor"};
    std::vector<std::string> groups;
    std::size_t start = 0;
    // `<=` lets the last group be read, whether it follows the final comma or is the whole text;
    // start passes the end only after that. "state,realtime" gives two groups, while "state," or
    // an empty text yields an empty group and an error. Duplicates are kept.
    while (start <= text.size())
    {
        // find returns npos when no comma is left, and min clamps that to the end of the text.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view group = text.substr(start, comma - start);
        bool found = false;
        for (const char* name : known)
            found = found || group == name;
        if (!found)
            usageError(
                "unknown check group " + quoted(group) +
                " (groups: factory, buses, parameters, lifecycle, processing, automation, state, realtime, "
                "threads, editor)");
        groups.emplace_back(group);
        start = comma + 1;
    }
    return groups;
}

int CommandLine::parseWait(std::string_view text)
{
    int value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > kMaxWaitMs)
        usageError("wait " + quoted(text) + " is not a whole number of milliseconds from 0 to " +
                   std::to_string(kMaxWaitMs));
    return value;
}

ToolOptions::ParameterSetting CommandLine::parseParameter(std::string_view text)
{
    const auto eq = text.find('=');
    // The split is at the first '=', so the value may itself contain '='. "gain=-6" gives gain and
    // -6, "gain=" gives an empty value (allowed here), and "=3" is rejected for its empty name.
    if (eq == std::string_view::npos || eq == 0)
        usageError("parameter setting " + quoted(text) + " is not NAME=VALUE");
    return {std::string(text.substr(0, eq)), std::string(text.substr(eq + 1))};
}

} // namespace vst3tool
