/*
 * Stores parameters as owned raw pointers in a vector, with id2index mapping each id to its
 * position there. Adding a parameter appends it and indexes it. Lookups by index check the range,
 * and lookups by id go through the map. removeAll releases each stored parameter once, and the
 * destructor calls it.
 */
#include "sdk/vst/ParameterContainer.h"

namespace Steinberg
{
namespace Vst
{

ParameterContainer::ParameterContainer() = default;

ParameterContainer::~ParameterContainer()
{
    removeAll();
}

void ParameterContainer::init(int32 initialSize)
{
    if (initialSize > 0)
        params.reserve(static_cast<size_t>(initialSize));
}

Parameter* ParameterContainer::addParameter(Parameter* p)
{
    if (!p)
        return nullptr;
    params.push_back(p);
    // After push_back, size()-1 is the new parameter's position.
    id2index[p->getInfo().id] = params.size() - 1;
    return p;
}

Parameter* ParameterContainer::addParameter(const ParameterInfo& info)
{
    return addParameter(new Parameter(info));
}

Parameter* ParameterContainer::addParameter(const TChar* title, const TChar* units, int32 stepCount,
                                            ParamValue defaultValueNormalized, int32 flags, int32 tag,
                                            UnitID unitID, const TChar* shortTitle)
{
    if (!title)
        return nullptr;
    // A negative tag takes the current count as the id: with 3 parameters present, the new one
    // gets id 3.
    ParamID id = tag >= 0 ? static_cast<ParamID>(tag) : static_cast<ParamID>(getParameterCount());
    return addParameter(
        new Parameter(title, id, units, defaultValueNormalized, stepCount, flags, unitID, shortTitle));
}

Parameter* ParameterContainer::getParameterByIndex(int32 index) const
{
    if (index < 0 || index >= getParameterCount())
        return nullptr;
    return params[static_cast<size_t>(index)];
}

Parameter* ParameterContainer::getParameter(ParamID tag) const
{
    auto it = id2index.find(tag);
    if (it == id2index.end())
        return nullptr;
    return params[it->second];
}

void ParameterContainer::removeAll()
{
    // The vector is emptied before any release, so the container is already empty while the
    // parameters are destroyed.
    std::vector<Parameter*> old;
    old.swap(params);
    id2index.clear();
    for (Parameter* p : old)
        p->release();
}

} // namespace Vst
} // namespace Steinberg
