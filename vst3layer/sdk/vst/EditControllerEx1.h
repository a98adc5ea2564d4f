#pragma once

#include "pluginterfaces/vst/IUnitHandler.h"
#include "pluginterfaces/vst/IUnitInfo.h"
#include "sdk/vst/EditController.h"
#include "sdk/vst/ProgramList.h"
#include "sdk/vst/Unit.h"

#include <map>
#include <vector>

namespace Steinberg
{
namespace Vst
{

// An edit controller with units and program lists (IUnitInfo). Constructing one makes sure
// the module's update handler exists, so parameter dependents work.
class EditControllerEx1 : public EditController, public IUnitInfo
{
public:
    EditControllerEx1();
    ~EditControllerEx1() override;

    // Clears units and program lists, then EditController's terminate.
    tresult PLUGIN_API terminate() override;

    // Takes ownership (no reference added).
    bool addUnit(Unit* unit);
    // Takes ownership and registers this controller as a dependent of the list.
    bool addProgramList(ProgramList* list);
    ProgramList* getProgramList(ProgramListID listId) const;
    // Tells the host's IUnitHandler; kResultFalse without one.
    tresult notifyProgramListChange(ProgramListID listId, int32 programIndex = kAllProgramInvalid);

    // IUnitInfo
    int32 PLUGIN_API getUnitCount() override;
    tresult PLUGIN_API getUnitInfo(int32 unitIndex, UnitInfo& info) override;
    int32 PLUGIN_API getProgramListCount() override;
    tresult PLUGIN_API getProgramListInfo(int32 listIndex, ProgramListInfo& info) override;
    tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex, String128 name) override;
    tresult PLUGIN_API getProgramInfo(ProgramListID listId, int32 programIndex, CString attributeId,
                                      String128 attributeValue) override;
    tresult PLUGIN_API hasProgramPitchNames(ProgramListID listId, int32 programIndex) override;
    tresult PLUGIN_API getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
                                           String128 name) override;
    UnitID PLUGIN_API getSelectedUnit() override { return selectedUnit; }
    tresult PLUGIN_API selectUnit(UnitID unitId) override;
    tresult PLUGIN_API getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel,
                                    UnitID& unitId) override;
    tresult PLUGIN_API setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) override;

    // A changed program list is reported to the host as "all programs changed".
    void PLUGIN_API update(FUnknown* changedUnknown, int32 message) override;

    tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;
    REFCOUNT_METHODS(EditController)
    OBJ_METHODS(EditControllerEx1, EditController)

protected:
    std::vector<IPtr<Unit>> units;
    std::vector<IPtr<ProgramList>> programLists;
    std::map<ProgramListID, size_t> programIndexMap;
    UnitID selectedUnit = kRootUnitId;
};

} // namespace Vst
} // namespace Steinberg
