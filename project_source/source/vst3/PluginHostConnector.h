#pragma once

#include "pluginkernel/IPluginHostConnector.h"

namespace Steinberg::Vst::Quillon
{

class VST3Plugin;

// The core's way to change host-side parameter values: each update of a "send to host" message
// goes through the controller's setParamNormalized, which also reaches the core.
class PluginHostConnector : public IPluginHostConnector
{
public:
    explicit PluginHostConnector(VST3Plugin* owner) : controller(owner) {}
    ~PluginHostConnector() override;

    void sendToHost(HostMessage& message) override;

private:
    VST3Plugin* controller; // borrowed: the owning plug-in
};

} // namespace Steinberg::Vst::Quillon
