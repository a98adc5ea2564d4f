#pragma once

#include "pluginterfaces/vst/ParameterInfo.h"
#include "pluginterfaces/vst/UnitInfo.h"
#include "sdk/base/FObject.h"

namespace Steinberg
{
namespace Vst
{

// A controller parameter: its ParameterInfo and its current normalized value. Changing the
// value notifies the parameter's dependents (kChanged), synchronously.
class Parameter : public FObject
{
public:
    Parameter();
    explicit Parameter(const ParameterInfo& info);
    Parameter(const TChar* title, ParamID tag, const TChar* units = nullptr,
              ParamValue defaultValueNormalized = 0., int32 stepCount = 0,
              int32 flags = ParameterInfo::kCanAutomate, UnitID unitID = kRootUnitId,
              const TChar* shortTitle = nullptr);
    ~Parameter() override;

    const ParameterInfo& getInfo() const { return info; }
    ParameterInfo& getInfo() { return info; }

    void setUnitID(UnitID id) { info.unitId = id; }
    UnitID getUnitID() const { return info.unitId; }

    ParamValue getNormalized() const { return valueNormalized; }
    // Clamps to 0..1 (NaN passes through and is stored). When the value changes: stores it,
    // notifies the dependents and returns true; otherwise false.
    virtual bool setNormalized(ParamValue v);

    // Text for a normalized value: "On"/"Off" for a toggle (stepCount 1), else the number
    // with the display precision.
    virtual void toString(ParamValue valueNormalized, String128 string) const;
    // Reads one decimal number; false when none was converted.
    virtual bool fromString(const TChar* string, ParamValue& valueNormalized) const;
    virtual ParamValue toPlain(ParamValue valueNormalized) const;
    virtual ParamValue toNormalized(ParamValue plainValue) const;

    int32 getPrecision() const { return precision; }
    void setPrecision(int32 value) { precision = value; }

    OBJ_METHODS(Parameter, FObject)

protected:
    // Prints a plain number with the display precision (or "On"/"Off" for a toggle).
    void printNumber(ParamValue value, String128 string) const;
    // Reads one decimal number from UTF-16 text.
    static bool scanNumber(const TChar* string, double& value);

    ParameterInfo info;
    ParamValue valueNormalized = 0.;
    int32 precision = 4;
};

} // namespace Vst
} // namespace Steinberg
