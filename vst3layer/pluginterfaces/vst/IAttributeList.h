/*
 * Declares a key/value store addressed by C-string ids, with one setter and getter pair for each
 * value kind: 64-bit integers, doubles, TChar strings and binary blobs. Every call returns a
 * tresult, and getters write through reference or buffer parameters.
 */
#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/vst/VstTypes.h"

namespace Steinberg
{
namespace Vst
{

// Host-made key/value list carried by a message.
class IAttributeList : public FUnknown
{
public:
    using AttrID = const char*;

    virtual tresult PLUGIN_API setInt(AttrID id, int64 value) = 0;
    virtual tresult PLUGIN_API getInt(AttrID id, int64& value) = 0;
    virtual tresult PLUGIN_API setFloat(AttrID id, double value) = 0;
    virtual tresult PLUGIN_API getFloat(AttrID id, double& value) = 0;
    virtual tresult PLUGIN_API setString(AttrID id, const TChar* string) = 0;
    // sizeInBytes is the size of the caller's buffer in bytes, not in TChar units.
    virtual tresult PLUGIN_API getString(AttrID id, TChar* string, uint32 sizeInBytes) = 0;
    virtual tresult PLUGIN_API setBinary(AttrID id, const void* data, uint32 sizeInBytes) = 0;
    // Hands back a pointer and a length through references instead of filling a caller buffer.
    virtual tresult PLUGIN_API getBinary(AttrID id, const void*& data, uint32& sizeInBytes) = 0;

    SMTG_DECLARE_IID(0x1E5F0AEB, 0xCC7F4533, 0xA2544011, 0x38AD5EE4)

protected:
    ~IAttributeList() = default;
};

} // namespace Vst
} // namespace Steinberg
