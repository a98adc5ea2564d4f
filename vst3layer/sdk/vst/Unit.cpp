/*
 * Builds a unit's UnitInfo from a name and ids, or copies a whole UnitInfo. setName copies the
 * name in with a limit of 128.
 */
#include "sdk/vst/Unit.h"

#include "sdk/base/String16.h"

#include <cstring>

namespace Steinberg
{
namespace Vst
{

Unit::Unit(const String128 name, UnitID unitId, UnitID parentUnitId, ProgramListID programListId)
{
    // Zeroing first leaves every field that is not set below at zero.
    std::memset(&info, 0, sizeof(UnitInfo));
    setName(name);
    info.id = unitId;
    info.parentUnitId = parentUnitId;
    info.programListId = programListId;
}

Unit::Unit(const UnitInfo& unit) : info(unit) {}

Unit::~Unit() = default;

void Unit::setName(const String128 newName)
{
    String16::copy(info.name, newName, 128);
}

} // namespace Vst
} // namespace Steinberg
