/*
 * Turns the core's "send GUI updates" messages into host-side parameter changes made through the
 * owning controller.
 */
#include "vst3/PluginHostConnector.h"

#include "pluginkernel/HostMessage.h"
#include "vst3/VST3Plugin.h"

namespace Steinberg::Vst::Quillon
{

PluginHostConnector::~PluginHostConnector() = default;

void PluginHostConnector::sendToHost(HostMessage& message)
{
    // Messages with any other code, and every message once no controller is set, are left
    // untouched.
    if (message.code != HostMessage::sendGuiUpdates || !controller)
        return;
    for (const GuiValueUpdate& update : message.guiUpdates)
    {
        const auto id = static_cast<ParamID>(update.controlID);
        controller->setParamNormalized(id, controller->plainParamToNormalized(id, update.actualValue));
    }
    // Emptied once applied, so the caller gets the message back with no updates left in it.
    message.guiUpdates.clear();
}

} // namespace Steinberg::Vst::Quillon
