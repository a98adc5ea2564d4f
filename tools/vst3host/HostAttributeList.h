#pragma once

#include "HostObject.h"

#include "pluginterfaces/vst/IAttributeList.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace vst3host
{

/** The attribute list of a host-made message: typed values under text ids.

    A getter answers kResultFalse for a missing id or a value of another type, kInvalidArgument for
    a null id or buffer. getString copies at most sizeInBytes / 2 - 1 units and always terminates.
    getBinary hands out a pointer into the list, valid until the value changes or the list dies. */
class HostAttributeList : public HostObject<Steinberg::Vst::IAttributeList>
{
public:
    Steinberg::tresult PLUGIN_API setInt(AttrID id, Steinberg::int64 value) override;
    Steinberg::tresult PLUGIN_API getInt(AttrID id, Steinberg::int64& value) override;
    Steinberg::tresult PLUGIN_API setFloat(AttrID id, double value) override;
    Steinberg::tresult PLUGIN_API getFloat(AttrID id, double& value) override;
    Steinberg::tresult PLUGIN_API setString(AttrID id, const Steinberg::Vst::TChar* string) override;
    Steinberg::tresult PLUGIN_API getString(AttrID id, Steinberg::Vst::TChar* string,
                                            Steinberg::uint32 sizeInBytes) override;
    Steinberg::tresult PLUGIN_API setBinary(AttrID id, const void* data,
                                            Steinberg::uint32 sizeInBytes) override;
    Steinberg::tresult PLUGIN_API getBinary(AttrID id, const void*& data,
                                            Steinberg::uint32& sizeInBytes) override;

    std::size_t size() const { return m_values.size(); }

private:
    using Binary = std::vector<std::uint8_t>;
    using Value = std::variant<Steinberg::int64, double, std::u16string, Binary>;

    template <class T> const T* lookup(AttrID id) const;
    // The integer and floating-point attributes: null ids refused, a missing or differently typed
    // value answered kResultFalse.
    template <class T> Steinberg::tresult setNumber(AttrID id, T value);
    template <class T> Steinberg::tresult getNumber(AttrID id, T& value) const;

    std::map<std::string, Value, std::less<>> m_values;
};

} // namespace vst3host
