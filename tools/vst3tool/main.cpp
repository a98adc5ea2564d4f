// vst3tool: inspect VST 3 bundles, render audio files through them, validate them, and show and
// picture their editors.

#include "AudioFileWriter.h"
#include "CommandLine.h"
#include "EditorCommand.h"
#include "InfoCommand.h"
#include "ProgramArguments.h"
#include "RenderCommand.h"
#include "SnapshotCommand.h"
#include "ToolError.h"
#include "ValidateCommand.h"

#include "HostError.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

// Dispatches to the command the parsed options name. Every escaping exception becomes one
// "vst3tool: error:" line on stderr with an exit code: the ToolError's own code (2 for usage
// errors), or 1 for host errors and other standard exceptions.
int main(int argc, char** argv)
{
    using namespace vst3tool;
    try
    {
        const std::vector<std::string> arguments = ProgramArguments::utf8(argc, argv);
        // The views point into `arguments`, which lives for the whole try block.
        const std::vector<std::string_view> args(arguments.begin(), arguments.end());
        const ToolOptions options = CommandLine::parse(args);
        switch (options.command)
        {
        case ToolOptions::Command::Help:
            std::fputs(CommandLine::usage().c_str(), stdout);
            return 0;
        case ToolOptions::Command::Info:
            return InfoCommand::run(options, stdout);
        case ToolOptions::Command::Render:
            // Only render installs the handlers that delete a half-written output file on a signal
            // or crash.
            AudioFileWriter::removeTemporaryOnSignals();
            return RenderCommand::run(options, stdout);
        case ToolOptions::Command::Editor:
            return EditorCommand::run(options, stdout);
        case ToolOptions::Command::Snapshot:
            return SnapshotCommand::run(options, stdout);
        case ToolOptions::Command::Validate:
            return ValidateCommand::run(options, stdout);
        }
    }
    catch (const ToolError& e)
    {
        std::fprintf(stderr, "vst3tool: error: %s\n", e.what());
        return e.exitCode();
    }
    catch (const vst3host::HostError& e)
    {
        std::fprintf(stderr, "vst3tool: error: %s\n", e.what());
        return ToolError::kFailure;
    }
    catch (const std::exception& e)
    {
        std::fprintf(stderr, "vst3tool: error: %s\n", e.what());
        return ToolError::kFailure;
    }
    // Reached only if the command holds a value that no case handles.
    return ToolError::kFailure;
}
