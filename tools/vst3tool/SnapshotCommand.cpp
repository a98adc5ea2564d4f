#include "SnapshotCommand.h"

#include "EditorLaunch.h"
#include "InterruptFlag.h"
#include "PngFileWriter.h"
#include "ToolError.h"

#include "HostError.h"
#include "XvfbServer.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace vst3tool
{

int SnapshotCommand::run(const ToolOptions& options, std::FILE* out)
{
    PngFileWriter writer(options.outputPath);
    InterruptFlag::install();

    // Declared before the editor so that it outlives it.
    std::unique_ptr<vst3host::XvfbServer> server;
    std::string display;
    if (const char* set = std::getenv("DISPLAY"); set != nullptr && *set != '\0')
        display = set;
    else
    {
        try
        {
            server = vst3host::XvfbServer::start();
        }
        catch (const vst3host::HostError& e)
        {
            throw ToolError(std::string("no X server: DISPLAY is not set and ") + e.what());
        }
        display = server->display();
        // Plug-ins open their own connections to $DISPLAY.
        setenv("DISPLAY", display.c_str(), 1);
    }

    EditorLaunch launch(options, display);
    auto& session = launch.session();
    session.runUntil([] { return InterruptFlag::raised(); }, std::chrono::milliseconds(options.waitMs));
    if (InterruptFlag::raised())
        throw ToolError("interrupted; nothing written");
    if (session.closed())
        throw ToolError("the editor window was closed before the picture was taken");
    const vst3host::WindowImage image = session.window().capture();
    session.close();
    writer.commit(image);

    const double openedMs = std::chrono::duration<double, std::milli>(launch.openingTime()).count();
    std::fprintf(out, "Editor of %s: %d x %d pixels, opened in %.1f ms\n", launch.name().c_str(), image.width,
                 image.height, openedMs);
    std::fprintf(out, "Wrote %s\n", options.outputPath.c_str());
    return 0;
}

} // namespace vst3tool
