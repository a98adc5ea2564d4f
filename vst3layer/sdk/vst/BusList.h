#pragma once

#include "pluginterfaces/base/SmartPointer.h"
#include "sdk/vst/Bus.h"

#include <vector>

namespace Steinberg
{
namespace Vst
{

// The ordered buses of one media type and direction. Holds a reference to each bus.
class BusList : public FObject, public std::vector<IPtr<Bus>>
{
public:
    BusList(MediaType mediaType, BusDirection dir) : type(mediaType), direction(dir) {}

    MediaType getType() const { return type; }
    BusDirection getDirection() const { return direction; }

    // The bus at `index`, or null when out of range.
    Bus* getBus(int32 index) const
    {
        if (index < 0 || index >= static_cast<int32>(size()))
            return nullptr;
        return (*this)[static_cast<size_t>(index)].get();
    }

    OBJ_METHODS(BusList, FObject)

protected:
    MediaType type;
    BusDirection direction;
};

} // namespace Vst
} // namespace Steinberg
