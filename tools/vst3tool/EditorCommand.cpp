#include "EditorCommand.h"

#include "EditorLaunch.h"
#include "InterruptFlag.h"
#include "ToolError.h"

#include <chrono>
#include <cstdlib>
#include <string>

namespace vst3tool
{

int EditorCommand::run(const ToolOptions& options, std::FILE* out)
{
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        throw ToolError("no X display to open the editor on (DISPLAY is not set)");
    InterruptFlag::install();

    EditorLaunch launch(options, display);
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
