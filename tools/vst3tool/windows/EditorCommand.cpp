#include "EditorCommand.h"

#include "ToolError.h"

#include "Module.h"
#include "PluginInstance.h"

#include <string>

namespace vst3tool
{

// The Windows build hosts no editors (our host windows are X11 windows). It still asks the plug-in
// for its editor view, as a Windows host would before opening it, and says what it offered.
int EditorCommand::run(const ToolOptions& options, std::FILE*)
{
    using namespace vst3host;
    auto instance = PluginInstance::create(Module::find(options.bundle));
    std::string offer = "it offers no editor view";
    if (auto view = instance->createEditor())
        offer = view->isPlatformTypeSupported(Steinberg::kPlatformTypeHWND) == Steinberg::kResultTrue
                    ? "it offers an editor view for HWND"
                    : "it offers an editor view, but not for HWND";
    throw ToolError(
        "'editor' is not available in the Windows build of vst3tool (it has 'info' and 'render'); '" +
        instance->description().name + "': " + offer);
}

} // namespace vst3tool
