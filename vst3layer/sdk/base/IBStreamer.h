#pragma once

#include "pluginterfaces/base/IBStream.h"

namespace Steinberg
{

enum
{
    kLittleEndian = 0,
    kBigEndian = 1
};

#if defined(__BYTE_ORDER__) && (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__)
#define BYTEORDER ::Steinberg::kBigEndian
#else
#define BYTEORDER ::Steinberg::kLittleEndian
#endif

// Typed reader and writer over an IBStream in a chosen byte order. A read succeeds only when
// every byte of the value arrived; otherwise the value is set to 0 and false is returned (the
// bytes of a partial read stay consumed). Doubles and floats travel as their IEEE-754 bytes.
class IBStreamer
{
public:
    explicit IBStreamer(IBStream* stream, int16 byteOrder = BYTEORDER);

    int16 getByteOrder() const { return byteOrder; }
    void setByteOrder(int16 order) { byteOrder = order; }
    IBStream* getStream() const { return stream; }

    bool writeChar8(char8 c);
    bool writeInt8(int8 c);
    bool writeInt8u(uint8 c);
    bool writeInt16(int16 i);
    bool writeInt16u(uint16 i);
    bool writeInt32(int32 i);
    bool writeInt32u(uint32 i);
    bool writeInt64(int64 i);
    bool writeInt64u(uint64 i);
    bool writeFloat(float f);
    bool writeDouble(double d);
    bool writeBool(bool b);

    bool readChar8(char8& c);
    bool readInt8(int8& c);
    bool readInt8u(uint8& c);
    bool readInt16(int16& i);
    bool readInt16u(uint16& i);
    bool readInt32(int32& i);
    bool readInt32u(uint32& i);
    bool readInt64(int64& i);
    bool readInt64u(uint64& i);
    bool readFloat(float& f);
    bool readDouble(double& d);
    bool readBool(bool& b);

    // Raw bytes, no byte-order handling. Return the number of bytes moved.
    int32 writeRaw(const void* buffer, int32 size);
    int32 readRaw(void* buffer, int32 size);

    // Stream position; false/-1 when the stream cannot tell or seek.
    bool seek(int64 pos, int32 mode);
    int64 tell();

private:
    template <typename T> bool writeValue(T value);
    template <typename T> bool readValue(T& value);

    IBStream* stream;
    int16 byteOrder;
};

} // namespace Steinberg
