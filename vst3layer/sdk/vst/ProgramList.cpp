/*
 * Keeps a list of named programs, each with string attributes looked up by an attribute id. The
 * list's ProgramListInfo records its name, id and program count. Names and values are stored as
 * std::u16string copies of at most 128 characters and copied back into String128 buffers on
 * request. getParameter builds a StringListParameter on first use, with one entry per program.
 * Once that parameter exists, renaming a program renames its entry as well.
 */
#include "sdk/vst/ProgramList.h"

#include "sdk/base/String16.h"
#include "sdk/vst/StringListParameter.h"

#include <cstring>

namespace Steinberg
{
namespace Vst
{
namespace
{

// Copies at most 128 units and stops at the first zero; a null pointer gives an empty string.
std::u16string toU16(const TChar* s)
{
    std::u16string out;
    if (s)
        for (int32 i = 0; i < 128 && s[i] != 0; ++i)
            out.push_back(static_cast<char16_t>(s[i]));
    return out;
}

// Views a u16string as the SDK's char16 type for String16::copy; the pointer is valid only while
// the string lives unchanged.
const char16* raw(const std::u16string& s)
{
    return reinterpret_cast<const char16*>(s.c_str());
}

} // namespace

ProgramList::ProgramList(const String128 name, ProgramListID listId, UnitID owner) : unitId(owner)
{
    std::memset(&info, 0, sizeof(ProgramListInfo));
    String16::copy(info.name, name, 128);
    info.id = listId;
    info.programCount = 0;
}

ProgramList::~ProgramList()
{
    if (parameter)
        parameter->release();
}

int32 ProgramList::addProgram(const String128 name)
{
    // A new program starts with no attributes.
    programs.push_back(Program{toU16(name), {}});
    ++info.programCount;
    // programCount and the vector grow together, so the first program gets index 0.
    return info.programCount - 1;
}

tresult ProgramList::getProgramName(int32 programIndex, String128 name)
{
    if (!name || programIndex < 0 || programIndex >= static_cast<int32>(programs.size()))
        return kResultFalse;
    String16::copy(name, raw(programs[static_cast<size_t>(programIndex)].name), 128);
    return kResultTrue;
}

tresult ProgramList::setProgramName(int32 programIndex, const String128 name)
{
    if (programIndex < 0 || programIndex >= static_cast<int32>(programs.size()))
        return kResultFalse;
    programs[static_cast<size_t>(programIndex)].name = toU16(name);
    // Keeps the entry at the same index in step, but only once the parameter has been built.
    if (parameter)
        parameter->replaceString(programIndex, name);
    return kResultTrue;
}

bool ProgramList::setProgramInfo(int32 programIndex, CString attributeId, const String128 value)
{
    if (!attributeId || programIndex < 0 || programIndex >= static_cast<int32>(programs.size()))
        return false;
    // Setting an id that is already present replaces its value.
    programs[static_cast<size_t>(programIndex)].attributes[attributeId] = toU16(value);
    return true;
}

tresult ProgramList::getProgramInfo(int32 programIndex, CString attributeId, String128 value)
{
    if (!attributeId || !value || programIndex < 0 || programIndex >= static_cast<int32>(programs.size()))
        return kResultFalse;
    const auto& attributes = programs[static_cast<size_t>(programIndex)].attributes;
    // Any exception thrown during the lookup becomes kResultFalse.
    try
    {
        auto it = attributes.find(attributeId);
        // An attribute that holds an empty value counts as missing.
        if (it == attributes.end() || it->second.empty())
            return kResultFalse;
        String16::copy(value, raw(it->second), 128);
        return kResultTrue;
    }
    catch (...)
    {
        return kResultFalse;
    }
}

tresult ProgramList::hasPitchNames(int32 /*programIndex*/)
{
    return kResultFalse;
}

tresult ProgramList::getPitchName(int32 /*programIndex*/, int16 /*midiPitch*/, String128 /*name*/)
{
    return kResultFalse;
}

Parameter* ProgramList::getParameter()
{
    if (!parameter)
    {
        // The list's id becomes the parameter's id and its name the title; the flags mark it as a
        // program-change list in the owning unit.
        parameter = new StringListParameter(
            info.name, static_cast<ParamID>(info.id), nullptr,
            ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsProgramChange, unitId);
        // Entries follow program order, so entry i names program i.
        for (const Program& program : programs)
        {
            String128 name;
            String16::copy(name, raw(program.name), 128);
            parameter->appendString(name);
        }
        // One reference for this list, one for whoever registers the parameter.
        parameter->addRef();
    }
    // Later calls return the same object without adding references.
    return parameter;
}

} // namespace Vst
} // namespace Steinberg
