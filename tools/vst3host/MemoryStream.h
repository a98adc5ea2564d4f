#pragma once

#include "HostObject.h"

#include "pluginterfaces/base/IBStream.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vst3host
{

/** An in-memory, seekable IBStream, as hosts hand to getState/setState.

    - read copies what is left from the cursor on (possibly 0 bytes, at or past the end) and
      answers kResultOk; a null buffer or a negative count is kInvalidArgument.
    - write stores at the cursor, growing the buffer and zero-filling a gap left by a seek past
      the end; answers kResultOk.
    - seek moves relative to the start, the cursor or the end; a target before the start or an
      unknown mode is kInvalidArgument and leaves the cursor where it was. Seeking past the end is
      allowed.
    - tell with a null pointer is kInvalidArgument.
    The count and result pointers of read, write and seek may be null. */
class MemoryStream : public HostObject<Steinberg::IBStream>
{
public:
    MemoryStream() = default;
    explicit MemoryStream(std::span<const std::uint8_t> bytes);

    Steinberg::tresult PLUGIN_API read(void* buffer, Steinberg::int32 numBytes,
                                       Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes,
                                        Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek(Steinberg::int64 pos, Steinberg::int32 mode,
                                       Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell(Steinberg::int64* pos) override;

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    std::int64_t position() const { return m_position; }
    void rewind() { m_position = 0; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::int64_t m_position = 0;
};

} // namespace vst3host
