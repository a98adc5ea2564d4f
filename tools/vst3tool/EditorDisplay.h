#pragma once

#include <memory>
#include <string>

namespace vst3tool
{

/** Where an editor window opens. X11: $DISPLAY, or, when none is set and the command may start
    one, a private Xvfb kept while this object lives (and set as $DISPLAY, since plug-ins open
    their own connections to it); Windows: the one desktop, name empty. Throws ToolError when there
    is no display to open on. */
class EditorDisplay
{
public:
    explicit EditorDisplay(bool startServerIfNone);
    ~EditorDisplay();

    EditorDisplay(const EditorDisplay&) = delete;
    EditorDisplay& operator=(const EditorDisplay&) = delete;

    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    std::shared_ptr<void> m_server;
};

} // namespace vst3tool
