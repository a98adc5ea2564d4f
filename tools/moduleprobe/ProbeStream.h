/*
 * Holds instance state in memory as an IBStream. A component's writes grow a byte vector from the
 * current position, and reads come from content passed in at construction. One position is shared
 * by read, write, seek and tell. Reference counts are fixed at 1, so the stream must outlive every
 * use by the instance it is handed to.
 */
#pragma once

#include "pluginterfaces/base/IBStream.h"

#include <algorithm>
#include <cstring>
#include <vector>

// A state stream in memory for one probe run (lives on the stack; reference counts are not kept).
class ProbeStream : public Steinberg::IBStream
{
public:
    using tresult = Steinberg::tresult;
    using int32 = Steinberg::int32;
    using int64 = Steinberg::int64;

    ProbeStream() = default;
    explicit ProbeStream(std::vector<char> content) : bytes(std::move(content)) {}
    virtual ~ProbeStream() = default;

    const std::vector<char>& data() const { return bytes; }

    tresult PLUGIN_API queryInterface(const Steinberg::TUID queried, void** obj) override
    {
        // Answers for IBStream and FUnknown with itself without taking a reference, and for
        // anything else with null.
        if (Steinberg::FUnknownPrivate::iidEqual(queried, Steinberg::IBStream::iid) ||
            Steinberg::FUnknownPrivate::iidEqual(queried, Steinberg::FUnknown::iid))
        {
            *obj = this;
            return Steinberg::kResultOk;
        }
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        // available is negative once the position has been seeked past the end. count is clamped
        // to 0 in that case and also for a negative numBytes.
        const int64 available = static_cast<int64>(bytes.size()) - position;
        const int32 count = static_cast<int32>(std::max<int64>(0, std::min<int64>(numBytes, available)));
        if (count > 0)
            std::memcpy(buffer, bytes.data() + position, static_cast<size_t>(count));
        // The position advances only by the bytes actually copied.
        position += count;
        if (numBytesRead)
            *numBytesRead = count;
        return Steinberg::kResultOk;
    }

    tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        if (numBytes < 0)
            return Steinberg::kInvalidArgument;
        // Writing past the end grows the vector, and resize zero-fills any gap. For example, a
        // 4-byte stream at position 10 with a 3-byte write becomes 13 bytes, with bytes 4 to 9
        // zero.
        if (static_cast<int64>(bytes.size()) < position + numBytes)
            bytes.resize(static_cast<size_t>(position + numBytes));
        std::memcpy(bytes.data() + position, buffer, static_cast<size_t>(numBytes));
        position += numBytes;
        if (numBytesWritten)
            *numBytesWritten = numBytes;
        return Steinberg::kResultOk;
    }

    tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) override
    {
        // Any mode other than set or current is measured from the end.
        const int64 base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position : static_cast<int64>(bytes.size());
        // Seeking before the start is refused; seeking past the end is allowed.
        if (base + pos < 0)
            return Steinberg::kInvalidArgument;
        position = base + pos;
        if (result)
            *result = position;
        return Steinberg::kResultOk;
    }

    tresult PLUGIN_API tell(int64* pos) override
    {
        if (!pos)
            return Steinberg::kInvalidArgument;
        *pos = position;
        return Steinberg::kResultOk;
    }

private:
    std::vector<char> bytes;
    int64 position = 0;
};
