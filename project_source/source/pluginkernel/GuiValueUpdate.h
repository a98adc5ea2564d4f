#pragma once

#include <cstdint>

// One parameter value that a core asks the host shell to send to the host (HostMessage).
struct GuiValueUpdate
{
    uint32_t controlID = 0;
    double actualValue = 0.0;
    uint8_t reserved[16] = {}; // not read by the VST 3 shell
};
