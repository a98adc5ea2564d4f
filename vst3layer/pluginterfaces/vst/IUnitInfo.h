/*
 * Declares a controller extension that describes units and program lists. Counts and index-based
 * getters fill UnitInfo and ProgramListInfo, while program names, attributes and pitch names are
 * looked up by list id and program index into caller-owned String128 buffers. It also tracks a
 * selected unit, maps a bus channel to a unit, and loads program data from an IBStream.
 */
#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/base/IBStream.h"
#include "pluginterfaces/vst/UnitInfo.h"

namespace Steinberg
{
namespace Vst
{

// Controller extension: units and program lists.
class IUnitInfo : public FUnknown
{
public:
    virtual int32 PLUGIN_API getUnitCount() = 0;
    virtual tresult PLUGIN_API getUnitInfo(int32 unitIndex, UnitInfo& info) = 0;
    // Lists are counted and fetched by index here, but the program calls below take a
    // ProgramListID rather than this index.
    virtual int32 PLUGIN_API getProgramListCount() = 0;
    virtual tresult PLUGIN_API getProgramListInfo(int32 listIndex, ProgramListInfo& info) = 0;
    virtual tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex, String128 name) = 0;
    virtual tresult PLUGIN_API getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                                              String128 attributeValue) = 0;
    virtual tresult PLUGIN_API hasProgramPitchNames(ProgramListID listId, int32 programIndex) = 0;
    virtual tresult PLUGIN_API getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
                                                   String128 name) = 0;
    virtual UnitID PLUGIN_API getSelectedUnit() = 0;
    virtual tresult PLUGIN_API selectUnit(UnitID unitId) = 0;
    virtual tresult PLUGIN_API getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel,
                                            UnitID& unitId) = 0;
    // listOrUnitId is one int32 that can carry either a program list id or a unit id.
    virtual tresult PLUGIN_API setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) = 0;

    SMTG_DECLARE_IID(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1)

protected:
    ~IUnitInfo() = default;
};

} // namespace Vst
} // namespace Steinberg
