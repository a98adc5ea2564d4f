/*
 * Chooses the X display for an editor. An existing non-empty DISPLAY is used as it is. Otherwise,
 * when allowed, an Xvfb server is started and kept alive by this object, and its name is put in
 * DISPLAY so later X clients in the process connect to it.
 */
#include "EditorDisplay.h"

#include "ToolError.h"

#include "HostError.h"
#include "XvfbServer.h"

#include <cstdlib>

namespace vst3tool
{

EditorDisplay::EditorDisplay(bool startServerIfNone)
{
    if (const char* set = std::getenv("DISPLAY"); set != nullptr && *set != '\0')
    {
        m_name = set;
        return;
    }
    if (!startServerIfNone)
        throw ToolError("no X display to open the editor on (DISPLAY is not set)");
    try
    {
        std::shared_ptr<vst3host::XvfbServer> server = vst3host::XvfbServer::start();
        m_name = server->display();
        m_server = std::move(server);
    }
    catch (const vst3host::HostError& e)
    {
        throw ToolError(std::string("no X server: DISPLAY is not set and ") + e.what());
    }
    // Overwrite flag 1 replaces a DISPLAY that is set but empty.
    setenv("DISPLAY", m_name.c_str(), 1);
}

EditorDisplay::~EditorDisplay() = default;

} // namespace vst3tool
