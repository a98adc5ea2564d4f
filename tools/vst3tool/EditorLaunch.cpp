/*
 * Loads the bundle, creates the instance, applies each --param setting through ParameterResolver
 * before any editor exists, then opens the editor and times how long opening took.
 */
#include "EditorLaunch.h"

#include "ParameterResolver.h"
#include "ToolError.h"

#include "HostError.h"

namespace vst3tool
{

using namespace vst3host;

EditorLaunch::EditorLaunch(const ToolOptions& options, const std::string& display)
{
    m_module = Module::find(options.bundle);
    m_instance = PluginInstance::create(m_module);
    m_name = "'" + m_instance->description().name + "'";
    for (const auto& setting : options.parameters)
    {
        const auto resolved = ParameterResolver::resolve(*m_instance, setting);
        m_instance->setParameter(resolved.id, resolved.normalized);
    }

    const auto start = EditorSession::Clock::now();
    // A plug-in with no controller is not asked for a view, so the null view leads to the 'has no
    // editor' error.
    auto view = m_instance->controller() != nullptr ? m_instance->createEditor() : nullptr;
    if (!view)
        throw ToolError(m_name + " has no editor");
    try
    {
        m_session = std::make_unique<EditorSession>(std::move(view), display, m_instance->description().name);
    }
    catch (const HostError& e)
    {
        // Errors from opening the session become one-line ToolErrors that start with the quoted
        // plug-in name.
        throw ToolError(m_name + ": " + e.what());
    }
    m_openingTime = EditorSession::Clock::now() - start;
}

EditorLaunch::~EditorLaunch()
{
    // The editor goes before the instance; the module member, declared first, is destroyed last.
    m_session.reset();
    m_instance.reset();
}

} // namespace vst3tool
