/*
 * Turns the command-line words after the program name into a ProgramOptions value, and supplies
 * the matching help text. parse walks the words once, left to right. An option that takes a value
 * consumes the next word, and every problem is thrown as a one-line UsageError, so the caller gets
 * either complete options or none. A repeated option overwrites the earlier one, except --in and
 * --out, which each collect up to two ports.
 */
#include "ProgramOptions.h"

#include "StandaloneError.h"
#include "UsageError.h"

#include <charconv>

namespace marrowtone
{

// parse never reads this text, so a new option needs a line here as well as a branch in parse.
const char* ProgramOptions::usage()
{
    return "usage: marrowtone [--bundle PATH] [--state FILE] [--no-gui] [--connect | --no-connect]\n"
           "                  [--in PORT]... [--out PORT]... [--verbose] [--save-interval SECONDS]\n"
           "                  [--check-realtime]\n"
           "\n"
           "Plays MarrowtoneThree as a JACK client (two audio inputs, two outputs, a MIDI input).\n"
           "  --bundle PATH        the plug-in bundle (default: built beside the program, then installed)\n"
           "  --state FILE         load and save the settings here (default: the XDG config folder)\n"
           "  --no-gui             no editor window; Ctrl+C quits\n"
           "  --connect            connect the first capture port to both inputs and the outputs to\n"
           "                       the first two playback ports (the default)\n"
           "  --no-connect         leave the connections to the patchbay\n"
           "  --in PORT            connect this port to the inputs (twice: left, then right)\n"
           "  --out PORT           connect the outputs to this port (twice: left, then right)\n"
           "  --verbose            print xruns, MIDI-mapped changes and saves\n"
           "  --save-interval S    save changed settings every S seconds (default 30)\n"
           "  --check-realtime     watch the audio callback for allocations and locks, report at the end\n";
}

ProgramOptions ProgramOptions::parse(const std::vector<std::string>& arguments)
{
    ProgramOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& arg = arguments[i];
        // Takes the option's value by advancing i past it, so the loop's ++i lands on the next
        // option. At the end of the list it throws instead, so {"--state"} alone gives "--state
        // needs a value". The next word is taken as the value even when it starts with "--".
        auto value = [&]() -> const std::string&
        {
            if (i + 1 >= arguments.size())
                throw UsageError(arg + " needs a value");
            return arguments[++i];
        };
        if (arg == "--bundle")
            options.bundle = value();
        else if (arg == "--state")
            options.stateFile = value();
        else if (arg == "--no-gui")
            options.gui = false;
        else if (arg == "--connect")
            options.connect = true;
        else if (arg == "--no-connect")
            options.connect = false;
        else if (arg == "--in" || arg == "--out")
        {
            auto& list = arg == "--in" ? options.inputs : options.outputs;
            // A third --in or --out fails before its value is read.
            if (list.size() == 2)
                throw UsageError(arg + " is given more than twice (left and right)");
            list.push_back(value());
        }
        else if (arg == "--verbose")
            options.verbose = true;
        else if (arg == "--check-realtime")
            options.checkRealtime = true;
        else if (arg == "--save-interval")
        {
            const std::string& text = value();
            double seconds = 0;
            // The whole word must parse as a double: "30s" stops before the 's', leaves end short
            // of the text's end, and is refused. The negated range test also refuses NaN, because
            // both comparisons are false for it.
            const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            if (ec != std::errc() || end != text.data() + text.size() ||
                !(seconds >= 0.1 && seconds <= 86400))
                throw UsageError("--save-interval takes seconds between 0.1 and 86400, not '" + text + "'");
            // Truncates to whole milliseconds: 0.1 gives 100 ms and 2.5 gives 2500 ms. The upper
            // bound keeps the product far inside long long.
            options.saveInterval = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
        }
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else
            throw UsageError("unknown option '" + arg + "'");
    }
    // A path ending in a separator, such as "conf/", has an empty filename and so names a folder.
    // An empty path means the default file and passes.
    if (options.stateFile.empty() == false && options.stateFile.filename().empty())
        throw UsageError("--state needs a file, not a folder: '" + options.stateFile.string() + "'");
    return options;
}

} // namespace marrowtone
