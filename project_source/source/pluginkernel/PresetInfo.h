#pragma once

#include "pluginkernel/PresetValue.h"

#include <cstdint>
#include <string>
#include <vector>

// One preset: its number, its name and one value per parameter, in the kernel's registration order.
struct PresetInfo
{
    uint32_t index = 0;
    std::string name;
    std::vector<PresetValue> presetParameters;
};
