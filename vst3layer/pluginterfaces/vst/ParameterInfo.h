/*
 * Describes one controller parameter: its id, three display strings, step count, default
 * normalized value, owning unit and flag bits.
 */
#pragma once

#include "pluginterfaces/vst/VstTypes.h"

namespace Steinberg
{
namespace Vst
{

struct ParameterInfo
{
    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    // 0 = continuous, 1 = toggle, N = N + 1 discrete values.
    int32 stepCount;
    ParamValue defaultNormalizedValue;
    UnitID unitId;
    int32 flags;

    // Flags combine by OR, e.g. kCanAutomate | kIsList = 1 | 8 = 9.
    enum ParameterFlags
    {
        kNoFlags = 0,
        kCanAutomate = 1 << 0,
        kIsReadOnly = 1 << 1,
        kIsWrapAround = 1 << 2,
        kIsList = 1 << 3,
        kIsHidden = 1 << 4,
        kIsProgramChange = 1 << 15,
        kIsBypass = 1 << 16
    };
};

static_assert(sizeof(ParameterInfo) == 792, "ParameterInfo size");

} // namespace Vst
} // namespace Steinberg
