#pragma once

#include "pluginterfaces/vst/BusInfo.h"
#include "sdk/base/FObject.h"

#include <string>

namespace Steinberg
{
namespace Vst
{

// One bus of a component. Buses start inactive whatever their flags say; the host
// activates them with activateBus.
class Bus : public FObject
{
public:
    Bus(const TChar* name, BusType busType, int32 flags);

    bool isActive() const { return active; }
    void setActive(TBool state) { active = state != 0; }

    const std::u16string& getName() const { return name; }
    void setName(const TChar* newName);
    BusType getBusType() const { return busType; }
    int32 getFlags() const { return flags; }

    // Fills channelCount (subclasses), name, busType and flags; the caller fills mediaType
    // and direction.
    virtual bool getInfo(BusInfo& info);

    OBJ_METHODS(Bus, FObject)

protected:
    std::u16string name;
    BusType busType;
    int32 flags;
    bool active = false;
};

} // namespace Vst
} // namespace Steinberg
