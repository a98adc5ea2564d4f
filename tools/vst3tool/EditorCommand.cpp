/*
 * Opens the bundle's plug-in editor on the current display and keeps it running until its window
 * closes or a signal raises the interrupt flag, then closes the session.
 */
#include "EditorCommand.h"

#include "EditorDisplay.h"
#include "EditorLaunch.h"
#include "InterruptFlag.h"

#include <chrono>

namespace vst3tool
{

int EditorCommand::run(const ToolOptions& options, std::FILE* out)
{
    const EditorDisplay display(false);
    InterruptFlag::install();

    EditorLaunch launch(options, display.name());
    auto& session = launch.session();
    std::fprintf(out, "Editor of %s open (%d x %d); close its window to quit.\n", launch.name().c_str(),
                 session.window().width(), session.window().height());
    std::fflush(out);
    // runFor in 100 ms slices lets the interrupt flag be checked between slices; the loop also
    // ends once runFor returns false.
    while (!InterruptFlag::raised() && session.runFor(std::chrono::milliseconds(100)))
    {
    }
    session.close();
    std::fprintf(out, "Editor closed.\n");
    return 0;
}

} // namespace vst3tool
