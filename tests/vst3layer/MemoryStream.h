/*
 * Implements the IBStream read, write, seek and tell calls over a std::vector of bytes with a
 * single int32 cursor. Tests can hand it to code that streams data and then inspect or preset the
 * raw bytes directly. Reads and writes both move `position`, so a test that writes and then reads
 * must rewind it. Short transfers still copy what fits and advance by that much, but return
 * kResultFalse, which lets tests check partial-read and partial-write handling.
 */
#pragma once

#include "pluginterfaces/base/IBStream.h"
#include "sdk/base/FObject.h"

#include <algorithm>
#include <cstring>
#include <vector>

// An in-memory IBStream for tests. `limit` caps how many bytes can ever be written.
class MemoryStream : public Steinberg::FObject, public Steinberg::IBStream
{
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<unsigned char> content) : bytes(std::move(content)) {}

    Steinberg::tresult PLUGIN_API read(void* buffer, Steinberg::int32 numBytes,
                                       Steinberg::int32* numBytesRead) override
    {
        // n is the number of bytes left after position, clamped to [0, numBytes]. With 5 bytes,
        // position 0 and numBytes 8, n is 5; with position past the end it is 0.
        Steinberg::int32 n = std::max<Steinberg::int32>(
            0, std::min<Steinberg::int32>(numBytes, static_cast<Steinberg::int32>(bytes.size()) - position));
        if (n > 0)
            std::memcpy(buffer, bytes.data() + position, static_cast<size_t>(n));
        position += n;
        if (numBytesRead)
            *numBytesRead = n;
        // A partial transfer is still performed and counted, but it is reported as kResultFalse.
        return n == numBytes ? Steinberg::kResultOk : Steinberg::kResultFalse;
    }

    Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes,
                                        Steinberg::int32* numBytesWritten) override
    {
        // The cap is measured from offset zero: with limit 3 and position 2, a 2-byte write stores
        // only 1 byte.
        Steinberg::int32 n = std::max<Steinberg::int32>(0, std::min(numBytes, limit - position));
        // Grows the vector when writing past its end; if the cursor was seeked beyond the data,
        // resize zero-fills the gap.
        if (static_cast<size_t>(position + n) > bytes.size())
            bytes.resize(static_cast<size_t>(position + n));
        if (n > 0)
            std::memcpy(bytes.data() + position, buffer, static_cast<size_t>(n));
        position += n;
        if (numBytesWritten)
            *numBytesWritten = n;
        return n == numBytes ? Steinberg::kResultOk : Steinberg::kResultFalse;
    }

    Steinberg::tresult PLUGIN_API seek(Steinberg::int64 pos, Steinberg::int32 mode,
                                       Steinberg::int64* result) override
    {
        // Any mode other than kIBSeekSet or kIBSeekCur is measured from the end of the data.
        Steinberg::int64 base = mode == kIBSeekSet   ? 0
                                : mode == kIBSeekCur ? position
                                                     : Steinberg::int64(bytes.size());
        Steinberg::int64 target = base + pos;
        // Only negative targets are refused; a position past the end is accepted, and a read there
        // returns zero bytes.
        if (target < 0)
            return Steinberg::kInvalidArgument;
        position = static_cast<Steinberg::int32>(target);
        if (result)
            *result = position;
        return Steinberg::kResultTrue;
    }

    Steinberg::tresult PLUGIN_API tell(Steinberg::int64* pos) override
    {
        if (!pos)
            return Steinberg::kInvalidArgument;
        *pos = position;
        return Steinberg::kResultTrue;
    }

    // QUERY_INTERFACE returns on a match, so only ids other than IBStream reach FObject's lookup.
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID _iid, void** obj) override
    {
        QUERY_INTERFACE(_iid, obj, Steinberg::IBStream::iid, Steinberg::IBStream)
        return FObject::queryInterface(_iid, obj);
    }
    REFCOUNT_METHODS(FObject)

    std::vector<unsigned char> bytes;
    Steinberg::int32 position = 0;
    // The default cap is 1 MiB (1 << 20 bytes); tests lower it to force short writes.
    Steinberg::int32 limit = 1 << 20;
};
