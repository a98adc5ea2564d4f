#pragma once

#include "pluginkernel/GuiValueUpdate.h"

#include <cstdint>
#include <vector>

// A request from a core to its host shell (IPluginHostConnector::sendToHost).
struct HostMessage
{
    // The one code the VST 3 shell acts on: send the listed parameter values to the host.
    static constexpr uint32_t sendGuiUpdates = 0;

    uint32_t code = sendGuiUpdates;
    std::vector<GuiValueUpdate> guiUpdates;
};
