/*
 * Adds units and program lists on top of the edit controller and answers the host's IUnitInfo
 * queries. Units and lists are held as owning pointers in vectors. programIndexMap maps each list
 * id to its position in the vector, so each by-id query goes through getProgramList. The
 * controller registers as a dependent of every list it adds. When a list reports a change, update
 * forwards it to the host's IUnitHandler. terminate and the destructor both remove that dependency
 * before the lists go away.
 */
#include "sdk/vst/EditControllerEx1.h"

#include "sdk/base/UpdateHandler.h"

namespace Steinberg
{
namespace Vst
{

EditControllerEx1::EditControllerEx1()
{
    // The returned instance is not used; the call only makes sure the handler exists before any
    // list or parameter registers dependents.
    UpdateHandler::instance();
}

EditControllerEx1::~EditControllerEx1()
{
    // terminate empties this vector, so the loop only does work when terminate was never called.
    for (auto& list : programLists)
        list->removeDependent(this);
}

tresult PLUGIN_API EditControllerEx1::queryInterface(const TUID _iid, void** obj)
{
    QUERY_INTERFACE(_iid, obj, IUnitInfo::iid, IUnitInfo)
    return EditController::queryInterface(_iid, obj);
}

tresult PLUGIN_API EditControllerEx1::terminate()
{
    units.clear();
    // Dependencies are removed while the lists are still held, because clearing the vector below
    // drops the controller's references to them.
    for (auto& list : programLists)
        list->removeDependent(this);
    programLists.clear();
    // Cleared together with the vector, since its values are positions in it.
    programIndexMap.clear();
    return EditController::terminate();
}

bool EditControllerEx1::addUnit(Unit* unit)
{
    if (!unit)
        return false;
    units.push_back(owned(unit));
    return true;
}

bool EditControllerEx1::addProgramList(ProgramList* list)
{
    if (!list)
        return false;
    // The position is taken before push_back, so size() equals the new element's index: with two
    // lists present, the third one gets index 2. A repeated id overwrites its entry, and the id
    // then finds the newer list.
    programIndexMap[list->getID()] = programLists.size();
    programLists.push_back(owned(list));
    list->addDependent(this);
    return true;
}

ProgramList* EditControllerEx1::getProgramList(ProgramListID listId) const
{
    auto it = programIndexMap.find(listId);
    // Answers null both for an unknown id and for a position that no longer lies within the
    // vector.
    if (it == programIndexMap.end() || it->second >= programLists.size())
        return nullptr;
    return programLists[it->second].get();
}

tresult EditControllerEx1::notifyProgramListChange(ProgramListID listId, int32 programIndex)
{
    // FUnknownPtr queries the stored handler for IUnitHandler, giving null when no handler is set
    // or it lacks that interface.
    FUnknownPtr<IUnitHandler> unitHandler(componentHandler.get());
    if (!unitHandler)
        return kResultFalse;
    return unitHandler->notifyProgramListChange(listId, programIndex);
}

int32 PLUGIN_API EditControllerEx1::getUnitCount()
{
    return static_cast<int32>(units.size());
}

tresult PLUGIN_API EditControllerEx1::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
    // Valid indices run from 0 to count-1: with 3 units, both -1 and 3 answer kResultFalse.
    if (unitIndex < 0 || unitIndex >= getUnitCount())
        return kResultFalse;
    info = units[static_cast<size_t>(unitIndex)]->getInfo();
    return kResultTrue;
}

int32 PLUGIN_API EditControllerEx1::getProgramListCount()
{
    return static_cast<int32>(programLists.size());
}

tresult PLUGIN_API EditControllerEx1::getProgramListInfo(int32 listIndex, ProgramListInfo& info)
{
    if (listIndex < 0 || listIndex >= getProgramListCount())
        return kResultFalse;
    info = programLists[static_cast<size_t>(listIndex)]->getInfo();
    return kResultTrue;
}

tresult PLUGIN_API EditControllerEx1::getProgramName(ProgramListID listId, int32 programIndex, String128 name)
{
    ProgramList* list = getProgramList(listId);
    return list ? list->getProgramName(programIndex, name) : kResultFalse;
}

tresult PLUGIN_API EditControllerEx1::getProgramInfo(ProgramListID listId, int32 programIndex,
                                                     CString attributeId, String128 attributeValue)
{
    ProgramList* list = getProgramList(listId);
    return list ? list->getProgramInfo(programIndex, attributeId, attributeValue) : kResultFalse;
}

tresult PLUGIN_API EditControllerEx1::hasProgramPitchNames(ProgramListID listId, int32 programIndex)
{
    ProgramList* list = getProgramList(listId);
    return list ? list->hasPitchNames(programIndex) : kResultFalse;
}

tresult PLUGIN_API EditControllerEx1::getProgramPitchName(ProgramListID listId, int32 programIndex,
                                                          int16 midiPitch, String128 name)
{
    ProgramList* list = getProgramList(listId);
    return list ? list->getPitchName(programIndex, midiPitch, name) : kResultFalse;
}

tresult PLUGIN_API EditControllerEx1::selectUnit(UnitID unitId)
{
    // Any id is stored, without checking it against the added units.
    selectedUnit = unitId;
    return kResultTrue;
}

tresult PLUGIN_API EditControllerEx1::getUnitByBus(MediaType /*type*/, BusDirection /*dir*/,
                                                   int32 /*busIndex*/, int32 /*channel*/, UnitID& /*unitId*/)
{
    return kResultFalse;
}

tresult PLUGIN_API EditControllerEx1::setUnitProgramData(int32 /*listOrUnitId*/, int32 /*programIndex*/,
                                                         IBStream* /*data*/)
{
    return kResultFalse;
}

void PLUGIN_API EditControllerEx1::update(FUnknown* changedUnknown, int32 message)
{
    // FCast gives null unless the changed object is a ProgramList; for a list, the host is told
    // that all of its programs changed.
    if (ProgramList* list = FCast<ProgramList>(changedUnknown))
        notifyProgramListChange(list->getID(), kAllProgramInvalid);
    // Every message still reaches the base class, whether or not it came from a list.
    EditController::update(changedUnknown, message);
}

} // namespace Vst
} // namespace Steinberg
