#pragma once

#include "pluginterfaces/vst/UnitInfo.h"
#include "sdk/base/FObject.h"

namespace Steinberg
{
namespace Vst
{

// A unit of the controller. The default parent is the root unit (0): pass kNoParentUnitId
// explicitly for the root unit itself.
class Unit : public FObject
{
public:
    Unit(const String128 name, UnitID unitId, UnitID parentUnitId = kRootUnitId,
         ProgramListID programListId = kNoProgramListId);
    explicit Unit(const UnitInfo& unit);
    ~Unit() override;

    const UnitInfo& getInfo() const { return info; }
    UnitID getID() const { return info.id; }
    void setID(UnitID newID) { info.id = newID; }
    const TChar* getName() const { return info.name; }
    void setName(const String128 newName);
    ProgramListID getProgramListID() const { return info.programListId; }
    void setProgramListID(ProgramListID newID) { info.programListId = newID; }

    OBJ_METHODS(Unit, FObject)

protected:
    UnitInfo info;
};

} // namespace Vst
} // namespace Steinberg
