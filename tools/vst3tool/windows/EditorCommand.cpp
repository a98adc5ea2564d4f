#include "EditorCommand.h"

#include "EditorLaunch.h"
#include "InterruptFlag.h"

#include <chrono>

namespace vst3tool
{

// The editor in a top-level window on this thread's message queue, until the window is closed.
int EditorCommand::run(const ToolOptions& options, std::FILE* out)
{
    InterruptFlag::install();
    EditorLaunch launch(options, {});
    auto& session = launch.session();
    std::fprintf(out, "Editor of %s open (%d x %d); close its window to quit.\n", launch.name().c_str(),
                 session.window().width(), session.window().height());
    std::fflush(out);
    while (!InterruptFlag::raised() && session.runFor(std::chrono::milliseconds(100)))
    {
    }
    session.close();
    std::fprintf(out, "Editor closed.\n");
    return 0;
}

} // namespace vst3tool
