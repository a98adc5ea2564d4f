#pragma once

#include "pluginterfaces/vst/UnitInfo.h"
#include "sdk/base/FObject.h"

#include <map>
#include <string>
#include <vector>

namespace Steinberg
{
namespace Vst
{

class StringListParameter;
class Parameter;

// A named list of programs belonging to a unit, with per-program attributes.
class ProgramList : public FObject
{
public:
    ProgramList(const String128 name, ProgramListID listId, UnitID unitId);
    ~ProgramList() override;

    const ProgramListInfo& getInfo() const { return info; }
    ProgramListID getID() const { return info.id; }
    const TChar* getName() const { return info.name; }
    int32 getCount() const { return info.programCount; }
    UnitID getUnitID() const { return unitId; }

    // Appends a program; returns its index.
    virtual int32 addProgram(const String128 name);
    // kResultTrue for a valid index, else kResultFalse.
    virtual tresult getProgramName(int32 programIndex, String128 name);
    // Renames a program (also in the list's parameter, if one was made).
    virtual tresult setProgramName(int32 programIndex, const String128 name);
    // Per-program attributes: kResultTrue only when a non-empty value exists.
    virtual bool setProgramInfo(int32 programIndex, CString attributeId, const String128 value);
    virtual tresult getProgramInfo(int32 programIndex, CString attributeId, String128 value);
    virtual tresult hasPitchNames(int32 programIndex);
    virtual tresult getPitchName(int32 programIndex, int16 midiPitch, String128 name);

    // A program-change parameter for this list, made on first call: title = list name,
    // id = list id, automatable list program change, one entry per program. The list keeps
    // it alive; whoever registers it in a controller takes the other reference.
    virtual Parameter* getParameter();

    OBJ_METHODS(ProgramList, FObject)

protected:
    struct Program
    {
        std::u16string name;
        std::map<std::string, std::u16string> attributes;
    };

    ProgramListInfo info;
    UnitID unitId;
    std::vector<Program> programs;
    StringListParameter* parameter = nullptr;
};

} // namespace Vst
} // namespace Steinberg
