/*
 * Moves fixed-size values between an IBStream and memory, reversing their bytes whenever the
 * requested order differs from the host's. Every typed read and write goes through the writeValue
 * and readValue templates, which judge success only by the byte count the stream reports. The raw
 * calls pass bytes through unchanged and return that count.
 */
#include "sdk/base/IBStreamer.h"

#include <cstring>

namespace Steinberg
{
namespace
{

void swapBytes(uint8* bytes, size_t size)
{
    for (size_t i = 0; i < size / 2; ++i)
    {
        uint8 t = bytes[i];
        bytes[i] = bytes[size - 1 - i];
        bytes[size - 1 - i] = t;
    }
}

} // namespace

IBStreamer::IBStreamer(IBStream* s, int16 order) : stream(s), byteOrder(order) {}

template <typename T> bool IBStreamer::writeValue(T value)
{
    if (!stream)
        return false;
    uint8 bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    // Example: writeInt32(0x01020304) in kBigEndian on a little-endian host copies the bytes 04 03
    // 02 01 and swaps them to 01 02 03 04 before writing.
    if (byteOrder != BYTEORDER)
        swapBytes(bytes, sizeof(T));
    int32 written = 0;
    stream->write(bytes, static_cast<int32>(sizeof(T)), &written);
    return written == static_cast<int32>(sizeof(T));
}

template <typename T> bool IBStreamer::readValue(T& value)
{
    // The buffer is zeroed and got starts at 0, so a null stream counts as a failed read instead
    // of yielding garbage.
    uint8 bytes[sizeof(T)] = {};
    int32 got = 0;
    if (stream)
        stream->read(bytes, static_cast<int32>(sizeof(T)), &got);
    if (got != static_cast<int32>(sizeof(T)))
    {
        value = T{};
        return false;
    }
    if (byteOrder != BYTEORDER)
        swapBytes(bytes, sizeof(T));
    std::memcpy(&value, bytes, sizeof(T));
    return true;
}

bool IBStreamer::writeChar8(char8 c)
{
    return writeValue(c);
}
bool IBStreamer::writeInt8(int8 c)
{
    return writeValue(c);
}
bool IBStreamer::writeInt8u(uint8 c)
{
    return writeValue(c);
}
bool IBStreamer::writeInt16(int16 i)
{
    return writeValue(i);
}
bool IBStreamer::writeInt16u(uint16 i)
{
    return writeValue(i);
}
bool IBStreamer::writeInt32(int32 i)
{
    return writeValue(i);
}
bool IBStreamer::writeInt32u(uint32 i)
{
    return writeValue(i);
}
bool IBStreamer::writeInt64(int64 i)
{
    return writeValue(i);
}
bool IBStreamer::writeInt64u(uint64 i)
{
    return writeValue(i);
}
bool IBStreamer::writeFloat(float f)
{
    return writeValue(f);
}
bool IBStreamer::writeDouble(double d)
{
    return writeValue(d);
}
bool IBStreamer::writeBool(bool b)
{
    // Stored as one byte, 1 or 0.
    return writeValue(static_cast<int8>(b ? 1 : 0));
}

bool IBStreamer::readChar8(char8& c)
{
    return readValue(c);
}
bool IBStreamer::readInt8(int8& c)
{
    return readValue(c);
}
bool IBStreamer::readInt8u(uint8& c)
{
    return readValue(c);
}
bool IBStreamer::readInt16(int16& i)
{
    return readValue(i);
}
bool IBStreamer::readInt16u(uint16& i)
{
    return readValue(i);
}
bool IBStreamer::readInt32(int32& i)
{
    return readValue(i);
}
bool IBStreamer::readInt32u(uint32& i)
{
    return readValue(i);
}
bool IBStreamer::readInt64(int64& i)
{
    return readValue(i);
}
bool IBStreamer::readInt64u(uint64& i)
{
    return readValue(i);
}
bool IBStreamer::readFloat(float& f)
{
    return readValue(f);
}
bool IBStreamer::readDouble(double& d)
{
    return readValue(d);
}

bool IBStreamer::readBool(bool& b)
{
    int8 c = 0;
    bool ok = readValue(c);
    // Any nonzero byte reads as true; a failed read leaves c at 0, so b becomes false.
    b = c != 0;
    return ok;
}

int32 IBStreamer::writeRaw(const void* buffer, int32 size)
{
    if (!stream || !buffer || size <= 0)
        return 0;
    int32 written = 0;
    // The stream's write takes a non-const buffer; its own result code is ignored and only the
    // reported count is returned.
    stream->write(const_cast<void*>(buffer), size, &written);
    return written;
}

int32 IBStreamer::readRaw(void* buffer, int32 size)
{
    if (!stream || !buffer || size <= 0)
        return 0;
    int32 got = 0;
    stream->read(buffer, size, &got);
    return got;
}

bool IBStreamer::seek(int64 pos, int32 mode)
{
    int64 result = -1;
    // Succeeds only on kResultTrue; the position the stream reports is discarded.
    return stream && stream->seek(pos, mode, &result) == kResultTrue;
}

int64 IBStreamer::tell()
{
    int64 pos = -1;
    // Also returns -1 when the stream reports anything other than kResultTrue.
    if (!stream || stream->tell(&pos) != kResultTrue)
        return -1;
    return pos;
}

} // namespace Steinberg
