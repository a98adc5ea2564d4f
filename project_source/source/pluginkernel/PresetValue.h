#pragma once

#include <cstdint>

// One parameter setting of a preset.
struct PresetValue
{
    int32_t controlID = 0;
    double actualValue = 0.0;
};
