/*
 * Sentinel ids and the two fixed-layout records that describe a unit tree and the program lists
 * attached to its units.
 */
#pragma once

#include "pluginterfaces/vst/VstTypes.h"

namespace Steinberg
{
namespace Vst
{

inline constexpr UnitID kRootUnitId = 0;
inline constexpr UnitID kNoParentUnitId = -1;
inline constexpr ProgramListID kNoProgramListId = -1;
inline constexpr int32 kAllProgramInvalid = -1;

struct UnitInfo
{
    UnitID id;
    UnitID parentUnitId;
    String128 name;
    ProgramListID programListId;
};

struct ProgramListInfo
{
    ProgramListID id;
    String128 name;
    int32 programCount;
};

// The sizes follow from the fields: 4 + 4 + 256 (128 UTF-16 units) + 4 = 268, and 4 + 256 + 4 =
// 264.
static_assert(sizeof(UnitInfo) == 268 && sizeof(ProgramListInfo) == 264, "unit structure sizes");

} // namespace Vst
} // namespace Steinberg
