#include "SnapshotCommand.h"

#include "EditorDisplay.h"
#include "EditorLaunch.h"
#include "InterruptFlag.h"
#include "PngFileWriter.h"
#include "ToolError.h"

#include "HostError.h"

#include <chrono>

namespace vst3tool
{

// The editor in a top-level window for --wait milliseconds, then its pixels as the window system
// shows them (X11: the window with everything inside it; Windows: read back from the editor
// window's device context).
int SnapshotCommand::run(const ToolOptions& options, std::FILE* out)
{
    PngFileWriter writer(options.outputPath);
    InterruptFlag::install();

    // Declared before the editor so that a display started for it outlives it.
    const EditorDisplay display(true);
    EditorLaunch launch(options, display.name());
    auto& session = launch.session();
    session.runUntil([] { return InterruptFlag::raised(); }, std::chrono::milliseconds(options.waitMs));
    if (InterruptFlag::raised())
        throw ToolError("interrupted; nothing written");
    if (session.closed())
        throw ToolError("the editor window was closed before the picture was taken");
    vst3host::WindowImage image;
    try
    {
        image = session.window().capture();
    }
    catch (const vst3host::HostError& e)
    {
        throw ToolError(launch.name() + ": " + e.what());
    }
    session.close();
    writer.commit(image);

    const double openedMs = std::chrono::duration<double, std::milli>(launch.openingTime()).count();
    std::fprintf(out, "Editor of %s: %d x %d pixels, opened in %.1f ms\n", launch.name().c_str(), image.width,
                 image.height, openedMs);
    std::fprintf(out, "Wrote %s\n", options.outputPath.c_str());
    return 0;
}

} // namespace vst3tool
