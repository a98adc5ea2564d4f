#pragma once

#include "ToolOptions.h"

#include "EditorSession.h"
#include "Module.h"
#include "PluginInstance.h"

#include <memory>
#include <string>

namespace vst3tool
{

/** The plug-in of a command line with its editor open in a window: loads the bundle, creates
    the instance, applies the --param settings (as a host does, so the editor shows them), and
    opens the editor on `display`. Throws ToolError (one line naming the plug-in) when there is
    no editor or it cannot be opened. Closing order on destruction: editor, instance, module. */
class EditorLaunch
{
public:
    EditorLaunch(const ToolOptions& options, const std::string& display);
    ~EditorLaunch();

    EditorLaunch(const EditorLaunch&) = delete;
    EditorLaunch& operator=(const EditorLaunch&) = delete;

    vst3host::EditorSession& session() const { return *m_session; }
    /** The plug-in's name in quotes, for messages. */
    const std::string& name() const { return m_name; }
    /** From createView to attached's return. */
    vst3host::EditorSession::Clock::duration openingTime() const { return m_openingTime; }

private:
    std::shared_ptr<vst3host::Module> m_module;
    std::unique_ptr<vst3host::PluginInstance> m_instance;
    std::unique_ptr<vst3host::EditorSession> m_session;
    std::string m_name;
    vst3host::EditorSession::Clock::duration m_openingTime{};
};

} // namespace vst3tool
