/*
 * Tests MemoryStream, an IBStream over a byte buffer that grows as it is written. The fixture
 * writes and reads strings through the stream's pointer-and-count interface, checking the counts
 * it reports. The tests cover cursor movement, short reads at the end, overwriting in place,
 * zero-filled gaps, a table of seek cases, argument checks, and interface identity.
 */
#include "MemoryStream.h"
#include "ComPtr.h"

#include "pluginterfaces/base/IPluginBase.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace vst3host
{
namespace
{

using namespace Steinberg;

class MemoryStreamTest : public ::testing::Test
{
protected:
    ComPtr<MemoryStream> stream = ComPtr<MemoryStream>::adopt(new MemoryStream);

    void writeText(const std::string& text)
    {
        // -1 means a passing test proves write reported its count.
        int32 written = -1;
        ASSERT_EQ(stream->write(const_cast<char*>(text.data()), static_cast<int32>(text.size()), &written),
                  kResultOk);
        ASSERT_EQ(written, static_cast<int32>(text.size()));
    }

    std::string readText(int32 count)
    {
        std::string text(static_cast<std::size_t>(count), '\0');
        int32 got = -1;
        EXPECT_EQ(stream->read(text.data(), count, &got), kResultOk);
        // A negative count is clamped to 0 so the resize cannot wrap.
        text.resize(static_cast<std::size_t>(std::max(got, 0)));
        return text;
    }
};

TEST_F(MemoryStreamTest, ReadsBackWhatWasWrittenAndStopsAtTheEnd)
{
    writeText("abcdef");
    int64 position = -1;
    ASSERT_EQ(stream->tell(&position), kResultOk);
    EXPECT_EQ(position, 6);

    ASSERT_EQ(stream->seek(2, IBStream::kIBSeekSet, nullptr), kResultOk);
    EXPECT_EQ(readText(3), "cde");
    // With the cursor at 5 of 6 bytes, asking for 10 gives 1.
    EXPECT_EQ(readText(10), "f"); // short read at the end
    EXPECT_EQ(readText(4), "");   // at the end: nothing, still kResultOk
    EXPECT_EQ(stream->position(), 6);
}

TEST_F(MemoryStreamTest, OverwritesInPlaceAndZeroFillsAGapPastTheEnd)
{
    writeText("abcdef");
    ASSERT_EQ(stream->seek(1, IBStream::kIBSeekSet, nullptr), kResultOk);
    writeText("XY");
    // kIBSeekEnd plus 2 on 6 bytes puts the cursor at 8; writing there zero-fills bytes 6 and 7,
    // giving 9 bytes in all.
    ASSERT_EQ(stream->seek(2, IBStream::kIBSeekEnd, nullptr), kResultOk);
    writeText("Z");
    EXPECT_EQ(std::string(stream->bytes().begin(), stream->bytes().end()), std::string("aXYdef\0\0Z", 9));
}

struct SeekCase
{
    const char* name;
    int64 start; // cursor before the seek, in a 10-byte stream
    int64 offset;
    int32 mode;
    tresult expected;
    int64 position; // cursor afterwards
};

// gtest finds PrintTo by argument lookup and prints the case name instead of raw bytes.
void PrintTo(const SeekCase& c, std::ostream* os)
{
    *os << c.name;
}

class MemoryStreamSeek : public ::testing::TestWithParam<SeekCase>
{
};

TEST_P(MemoryStreamSeek, MovesOrRefuses)
{
    const SeekCase& c = GetParam();
    const std::array<std::uint8_t, 10> bytes{};
    auto stream = ComPtr<MemoryStream>::adopt(new MemoryStream(bytes));
    // Each case first places the cursor at start, so refusals can be checked against it.
    ASSERT_EQ(stream->seek(c.start, IBStream::kIBSeekSet, nullptr), kResultOk);
    // -99 shows whether a seek wrote its result.
    int64 result = -99;
    EXPECT_EQ(stream->seek(c.offset, c.mode, &result), c.expected);
    EXPECT_EQ(stream->position(), c.position);
    if (c.expected == kResultOk)
        EXPECT_EQ(result, c.position);
    else
        EXPECT_EQ(result, -99) << "a refused seek reports nothing";
}

// The end is 10 here: EndBack gives 10 - 3 = 7 and EndBeforeStart gives -1. Seeking past the end
// is allowed. Overflow would pass INT64_MAX. Refused seeks leave the cursor at 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryStreamSeek,
    ::testing::Values(SeekCase{"SetStart", 5, 0, IBStream::kIBSeekSet, kResultOk, 0},
                      SeekCase{"SetPastEnd", 0, 15, IBStream::kIBSeekSet, kResultOk, 15},
                      SeekCase{"CurForward", 4, 3, IBStream::kIBSeekCur, kResultOk, 7},
                      SeekCase{"CurBack", 4, -4, IBStream::kIBSeekCur, kResultOk, 0},
                      SeekCase{"EndBack", 4, -3, IBStream::kIBSeekEnd, kResultOk, 7},
                      SeekCase{"SetNegative", 4, -1, IBStream::kIBSeekSet, kInvalidArgument, 4},
                      SeekCase{"CurBeforeStart", 4, -5, IBStream::kIBSeekCur, kInvalidArgument, 4},
                      SeekCase{"EndBeforeStart", 4, -11, IBStream::kIBSeekEnd, kInvalidArgument, 4},
                      SeekCase{"Overflow", 4, INT64_MAX, IBStream::kIBSeekCur, kInvalidArgument, 4},
                      SeekCase{"UnknownMode", 4, 0, 3, kInvalidArgument, 4}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(MemoryStreamTest, RejectsBadArgumentsAndAcceptsNullCounts)
{
    char buffer[4];
    int32 count = -1;
    EXPECT_EQ(stream->read(nullptr, 4, &count), kInvalidArgument);
    // Even a refused read zeroes the count it was given.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(stream->read(buffer, -1, &count), kInvalidArgument);
    EXPECT_EQ(stream->write(buffer, -1, &count), kInvalidArgument);
    EXPECT_EQ(stream->write(nullptr, 2, &count), kInvalidArgument);
    EXPECT_EQ(stream->tell(nullptr), kInvalidArgument);

    // Null count pointers are accepted on both write and read.
    EXPECT_EQ(stream->write(const_cast<char*>("hi"), 2, nullptr), kResultOk);
    EXPECT_EQ(stream->seek(0, IBStream::kIBSeekSet, nullptr), kResultOk);
    EXPECT_EQ(stream->read(buffer, 2, nullptr), kResultOk);
    EXPECT_EQ(std::memcmp(buffer, "hi", 2), 0);
}

TEST_F(MemoryStreamTest, AnswersItsInterfacesWithOneIdentity)
{
    void* asStream = nullptr;
    void* asUnknown = nullptr;
    void* other = reinterpret_cast<void*>(1);
    ASSERT_EQ(stream->queryInterface(IBStream::iid, &asStream), kResultOk);
    ASSERT_EQ(stream->queryInterface(FUnknown::iid, &asUnknown), kResultOk);
    EXPECT_EQ(asStream, static_cast<IBStream*>(stream.get()));
    EXPECT_EQ(asUnknown, asStream);
    // The fixture's 1 reference plus two successful queries make 3.
    EXPECT_EQ(stream->referenceCount(), 3u);
    EXPECT_EQ(stream->queryInterface(IPluginBase::iid, &other), kNoInterface);
    // An unknown interface gives kNoInterface and nulls the output that was preset to 1.
    EXPECT_EQ(other, nullptr);
    static_cast<IBStream*>(asStream)->release();
    static_cast<IBStream*>(asUnknown)->release();
    EXPECT_EQ(stream->referenceCount(), 1u);
}

} // namespace
} // namespace vst3host
