/*
 * Stores a message's attributes in one map from text id to a variant of int64, double, UTF-16 text
 * or bytes. Setters overwrite whatever was stored under the id, whatever its type. Getters go
 * through lookup, which yields null for a missing id or another type, and they turn that into
 * kResultFalse.
 */
#include "HostAttributeList.h"

#include <algorithm>
#include <cstring>

namespace vst3host
{

using namespace Steinberg;

template <class T> const T* HostAttributeList::lookup(AttrID id) const
{
    // The map's std::less<> comparator lets a string_view look up the id without building a
    // std::string.
    const auto it = m_values.find(std::string_view(id));
    if (it == m_values.end())
        return nullptr;
    // get_if yields null when the stored value has another type, for example getInt on a value set
    // with setFloat.
    return std::get_if<T>(&it->second);
}

template <class T> tresult HostAttributeList::setNumber(AttrID id, T value)
{
    if (id == nullptr)
        return kInvalidArgument;
    m_values[id] = value;
    return kResultOk;
}

template <class T> tresult HostAttributeList::getNumber(AttrID id, T& value) const
{
    if (id == nullptr)
        return kInvalidArgument;
    const auto* stored = lookup<T>(id);
    if (stored == nullptr)
        return kResultFalse;
    value = *stored;
    return kResultOk;
}

tresult PLUGIN_API HostAttributeList::setInt(AttrID id, int64 value)
{
    return setNumber(id, value);
}

tresult PLUGIN_API HostAttributeList::getInt(AttrID id, int64& value)
{
    return getNumber(id, value);
}

tresult PLUGIN_API HostAttributeList::setFloat(AttrID id, double value)
{
    return setNumber(id, value);
}

tresult PLUGIN_API HostAttributeList::getFloat(AttrID id, double& value)
{
    return getNumber(id, value);
}

tresult PLUGIN_API HostAttributeList::setString(AttrID id, const Vst::TChar* string)
{
    if (id == nullptr || string == nullptr)
        return kInvalidArgument;
    m_values[id] = std::u16string(string);
    return kResultOk;
}

tresult PLUGIN_API HostAttributeList::getString(AttrID id, Vst::TChar* string, uint32 sizeInBytes)
{
    if (id == nullptr || string == nullptr || sizeInBytes < sizeof(Vst::TChar))
        return kInvalidArgument;
    const auto* stored = lookup<std::u16string>(id);
    if (stored == nullptr)
        return kResultFalse;
    // The buffer holds sizeInBytes / 2 units, one kept for the terminator. With sizeInBytes 10 and
    // "hello!" stored, room is 4, so "hell" is copied and the terminator goes at index 4. The
    // earlier check keeps room from underflowing, and a size of 2 gives only the terminator.
    const std::size_t room = sizeInBytes / sizeof(Vst::TChar) - 1;
    const std::size_t count = std::min(room, stored->size());
    std::copy_n(stored->data(), count, string);
    string[count] = 0;
    return kResultOk;
}

tresult PLUGIN_API HostAttributeList::setBinary(AttrID id, const void* data, uint32 sizeInBytes)
{
    // Null data with size zero is accepted and stores an empty byte value.
    if (id == nullptr || (data == nullptr && sizeInBytes > 0))
        return kInvalidArgument;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_values[id] = Binary(bytes, bytes + sizeInBytes);
    return kResultOk;
}

tresult PLUGIN_API HostAttributeList::getBinary(AttrID id, const void*& data, uint32& sizeInBytes)
{
    if (id == nullptr)
        return kInvalidArgument;
    const auto* stored = lookup<Binary>(id);
    if (stored == nullptr)
        return kResultFalse;
    data = stored->data();
    sizeInBytes = static_cast<uint32>(stored->size());
    return kResultOk;
}

} // namespace vst3host
