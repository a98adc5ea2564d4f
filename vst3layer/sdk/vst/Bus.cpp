/*
 * Stores a bus's name as UTF-16 along with its type, flags and active state, and copies them into
 * a BusInfo.
 */
#include "sdk/vst/Bus.h"

#include "sdk/base/String16.h"

namespace Steinberg
{
namespace Vst
{

Bus::Bus(const TChar* busName, BusType type, int32 busFlags) : busType(type), flags(busFlags)
{
    setName(busName);
}

void Bus::setName(const TChar* newName)
{
    // Widens unit by unit up to the terminator; a null name leaves the name empty.
    name.clear();
    if (newName)
        for (int32 i = 0; newName[i] != 0; ++i)
            name.push_back(static_cast<char16_t>(newName[i]));
}

bool Bus::getInfo(BusInfo& info)
{
    // The name is limited to 128 units, the size of BusInfo's String128 name.
    String16::copy(info.name, reinterpret_cast<const char16*>(name.c_str()), 128);
    info.busType = busType;
    info.flags = static_cast<uint32>(flags);
    return true;
}

} // namespace Vst
} // namespace Steinberg
