#pragma once

#include "sdk/vst/Parameter.h"

#include <map>
#include <vector>

namespace Steinberg
{
namespace Vst
{

// The controller's parameters in insertion order, with a lookup by id. Owns its parameters:
// addParameter adopts the caller's reference. A second parameter with an id already present
// is kept in the index order, but the id then finds the newer one.
class ParameterContainer
{
public:
    ParameterContainer();
    ~ParameterContainer();
    ParameterContainer(const ParameterContainer&) = delete;
    ParameterContainer& operator=(const ParameterContainer&) = delete;

    // Reserves room for `initialSize` parameters.
    void init(int32 initialSize = 10);

    // Adopts `p` (no reference added); returns it, or null for null.
    Parameter* addParameter(Parameter* p);
    // Makes a plain Parameter from the description and adds it.
    Parameter* addParameter(const ParameterInfo& info);
    Parameter* addParameter(const TChar* title, const TChar* units = nullptr, int32 stepCount = 0,
                            ParamValue defaultValueNormalized = 0., int32 flags = ParameterInfo::kCanAutomate,
                            int32 tag = -1, UnitID unitID = kRootUnitId, const TChar* shortTitle = nullptr);

    int32 getParameterCount() const { return static_cast<int32>(params.size()); }
    // Null for an index out of range.
    Parameter* getParameterByIndex(int32 index) const;
    // Null for an unknown id.
    Parameter* getParameter(ParamID tag) const;
    // Releases every parameter.
    void removeAll();

private:
    std::vector<Parameter*> params;
    std::map<ParamID, size_t> id2index;
};

} // namespace Vst
} // namespace Steinberg
