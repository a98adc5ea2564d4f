/*
 * Carries a parameter object's change into the editor's bound controls: on kChanged it reads the
 * controller's current normalized value for the binding's id, rather than reading it from the
 * notifying object.
 */
#include "vst3/VST3UpdateHandler.h"

#include "pluginkernel/plugingui/ControlBinding.h"
#include "vst3/VST3Plugin.h"

namespace Steinberg::Vst::Quillon
{

VST3UpdateHandler::VST3UpdateHandler(VSTGUI::ControlBinding* binding, VST3Plugin* editController)
    : receiver(binding), controller(editController)
{
}

VST3UpdateHandler::~VST3UpdateHandler() = default;

void PLUGIN_API VST3UpdateHandler::update(FUnknown*, int32 message)
{
    // Any other message, or a missing binding or controller, leaves the controls as they are.
    if (message != IDependent::kChanged || !receiver || !controller)
        return;
    const double normalized = controller->getParamNormalized(static_cast<ParamID>(receiver->id));
    receiver->updateControlsNormalized(normalized, nullptr);
}

} // namespace Steinberg::Vst::Quillon
