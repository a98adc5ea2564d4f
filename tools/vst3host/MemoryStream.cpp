/*
 * Implements an in-memory byte stream in which read, write, seek and tell share one cursor. The
 * cursor is a 64-bit offset that seek and write keep within the int32 range. It may lie past the
 * end of the data, where read yields nothing and write zero-fills the gap before storing.
 */
#include "MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vst3host
{

using namespace Steinberg;

MemoryStream::MemoryStream(std::span<const std::uint8_t> bytes) : m_bytes(bytes.begin(), bytes.end()) {}

tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
    if (numBytesRead != nullptr)
        *numBytesRead = 0;
    if (buffer == nullptr || numBytes < 0)
        return kInvalidArgument;

    const auto size = static_cast<std::int64_t>(m_bytes.size());
    // A cursor past the end gives 0 bytes rather than a negative count; e.g. size 10, cursor 8 and
    // a request for 5 give count 2, and the cursor ends at 10.
    const std::int64_t available = std::max<std::int64_t>(0, size - m_position);
    const auto count = static_cast<int32>(std::min<std::int64_t>(numBytes, available));
    if (count > 0)
        std::memcpy(buffer, m_bytes.data() + m_position, static_cast<std::size_t>(count));
    m_position += count;
    if (numBytesRead != nullptr)
        *numBytesRead = count;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytesWritten != nullptr)
        *numBytesWritten = 0;
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
        return kInvalidArgument;
    if (numBytes == 0)
        return kResultOk;

    // The end is computed in 64 bits so a cursor near the int32 limit plus a large count cannot
    // wrap; such a write answers kOutOfMemory and stores nothing.
    const std::int64_t end = m_position + numBytes;
    if (end > std::numeric_limits<std::int32_t>::max())
        return kOutOfMemory;
    // E.g. with a 10-byte buffer and the cursor at 12, writing 3 bytes grows it to 15 and leaves
    // bytes 10 and 11 zero.
    if (end > static_cast<std::int64_t>(m_bytes.size()))
        m_bytes.resize(static_cast<std::size_t>(end), 0);
    std::memcpy(m_bytes.data() + m_position, buffer, static_cast<std::size_t>(numBytes));
    m_position = end;
    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek(int64 pos, int32 mode, int64* result)
{
    std::int64_t base = 0;
    switch (mode)
    {
    case IBStream::kIBSeekSet:
        base = 0;
        break;
    case IBStream::kIBSeekCur:
        base = m_position;
        break;
    case IBStream::kIBSeekEnd:
        base = static_cast<std::int64_t>(m_bytes.size());
        break;
    default:
        return kInvalidArgument;
    }
    // Streams are limited to what an int32 count can reach from any position; reject overflow.
    constexpr std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    // E.g. kIBSeekCur at 100 with pos -150 is refused and the cursor stays at 100.
    if (pos < -base || pos > limit - base)
        return kInvalidArgument;
    m_position = base + pos;
    if (result != nullptr)
        *result = m_position;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell(int64* pos)
{
    if (pos == nullptr)
        return kInvalidArgument;
    *pos = m_position;
    return kResultOk;
}

} // namespace vst3host
