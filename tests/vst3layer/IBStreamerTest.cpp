/*
 * Checks IBStreamer's byte-order encoding and its failure behaviour against an in-memory
 * MemoryStream. Each test writes through a streamer bound to the fixture's stream. It then either
 * inspects the raw `bytes` vector or rewinds `position` and reads the data back through a fresh
 * streamer. Reads and writes share the one `position` field, so a test that reads what it wrote
 * must reset it or seek first. The fixture's destructor gives back the reference the stream was
 * created with.
 */
#include "MemoryStream.h"

#include "sdk/base/IBStreamer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Steinberg;

namespace
{

class IBStreamerTest : public ::testing::Test
{
protected:
    // Releases rather than deletes, so the stream is freed through FObject's reference count.
    ~IBStreamerTest() override { stream->release(); }
    MemoryStream* stream = new MemoryStream();
};

TEST_F(IBStreamerTest, WritesLittleEndianBytes)
{
    IBStreamer out(stream, kLittleEndian);
    EXPECT_TRUE(out.writeInt16(0x0102));
    EXPECT_TRUE(out.writeInt64(0x0102030405060708));
    EXPECT_TRUE(out.writeDouble(1.0));
    // Little-endian puts the low byte first: 0x0102 becomes 02 01. The IEEE-754 double 1.0 is
    // 0x3FF0000000000000, so only its last two bytes are nonzero, F0 3F.
    const std::vector<unsigned char> expected = {
        0x02, 0x01,                                     // int16
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, // int64
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F, // 1.0
    };
    EXPECT_EQ(stream->bytes, expected);
}

TEST_F(IBStreamerTest, BigEndianSwapsAndEveryTypeRoundTrips)
{
    IBStreamer big(stream, kBigEndian);
    ASSERT_TRUE(big.writeInt32(0x01020304));
    EXPECT_EQ(stream->bytes, (std::vector<unsigned char>{1, 2, 3, 4}));

    // Clearing both the contents and the cursor makes the next loop start writing at offset zero.
    stream->bytes.clear();
    stream->position = 0;
    // Both byte orders append into the same buffer one after the other, so the read loop must go
    // through the orders in the same sequence to decode each half.
    for (int16 order : {int16(kLittleEndian), int16(kBigEndian)})
    {
        IBStreamer s(stream, order);
        ASSERT_TRUE(s.writeInt16(-2));
        ASSERT_TRUE(s.writeInt16u(0xFFFE));
        ASSERT_TRUE(s.writeInt32(-3));
        ASSERT_TRUE(s.writeInt64(-4));
        ASSERT_TRUE(s.writeInt64u(0xFFFFFFFFFFFFFFFFull));
        ASSERT_TRUE(s.writeFloat(0.25f));
        ASSERT_TRUE(s.writeDouble(-0.1));
        ASSERT_TRUE(s.writeBool(true));
    }
    // Rewinding only the cursor keeps both halves; each read pass consumes exactly what the
    // matching write pass produced.
    stream->position = 0;
    for (int16 order : {int16(kLittleEndian), int16(kBigEndian)})
    {
        IBStreamer s(stream, order);
        int16 i16 = 0;
        uint16 u16 = 0;
        int32 i32 = 0;
        int64 i64 = 0;
        uint64 u64 = 0;
        float f = 0;
        double d = 0;
        bool b = false;
        EXPECT_TRUE(s.readInt16(i16) && s.readInt16u(u16) && s.readInt32(i32) && s.readInt64(i64) &&
                    s.readInt64u(u64) && s.readFloat(f) && s.readDouble(d) && s.readBool(b));
        EXPECT_EQ(i16, -2);
        EXPECT_EQ(u16, 0xFFFE);
        EXPECT_EQ(i32, -3);
        EXPECT_EQ(i64, -4);
        EXPECT_EQ(u64, 0xFFFFFFFFFFFFFFFFull);
        EXPECT_EQ(f, 0.25f);
        EXPECT_EQ(d, -0.1);
        EXPECT_TRUE(b);
    }
}

TEST_F(IBStreamerTest, ShortReadsGiveFalseAndZeroAndConsumeTheBytes)
{
    // Five bytes is three short of an int64, so the first read is short.
    stream->bytes = {1, 2, 3, 4, 5};
    IBStreamer in(stream, kLittleEndian);
    int64 value = 77;
    EXPECT_FALSE(in.readInt64(value));
    EXPECT_EQ(value, 0);
    // The failed read still advances the cursor past all five bytes, leaving nothing for later
    // reads.
    EXPECT_EQ(stream->position, 5);

    double d = 1.5;
    // With the stream exhausted, reads of any width fail and zero their output.
    EXPECT_FALSE(in.readDouble(d));
    EXPECT_EQ(d, 0.0);
    int16 s = 9;
    EXPECT_FALSE(in.readInt16(s));
    EXPECT_EQ(s, 0);
}

TEST_F(IBStreamerTest, FailedWritesAndMissingStream)
{
    // The cap counts from offset zero, so after a two-byte write only one more byte fits.
    stream->limit = 3;
    IBStreamer out(stream, kLittleEndian);
    EXPECT_TRUE(out.writeInt16(1));
    EXPECT_FALSE(out.writeInt16(2)); // only one byte fits

    // A streamer with no stream fails every call, zeros read outputs and reports -1 as its
    // position.
    IBStreamer none(nullptr);
    int32 v = 5;
    EXPECT_FALSE(none.writeInt32(1));
    EXPECT_FALSE(none.readInt32(v));
    EXPECT_EQ(v, 0);
    EXPECT_EQ(none.tell(), -1);
}

TEST_F(IBStreamerTest, NanTravelsAsItsBytes)
{
    IBStreamer s(stream, kLittleEndian);
    // std::nan("") yields a quiet NaN; NaN never equals itself, so the check uses isnan instead of
    // comparing values.
    ASSERT_TRUE(s.writeDouble(std::nan("")));
    ASSERT_TRUE(s.seek(0, IBStream::kIBSeekSet));
    double d = 0;
    ASSERT_TRUE(s.readDouble(d));
    EXPECT_TRUE(std::isnan(d));
}

} // namespace
