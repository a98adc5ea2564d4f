/*
 * Tests ClassId's text form and parsing against an SDK interface id, and the ProcessContext that
 * Transport fills as playback advances.
 */
#include "ClassId.h"
#include "Transport.h"

#include "pluginterfaces/base/IPluginBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace vst3host
{
namespace
{

using namespace Steinberg;

TEST(ClassId, TextIsTheFourWordsWhateverTheByteOrder)
{
    const ClassId base(IPluginBase::iid);
    EXPECT_EQ(base.toString(), "22888DDB156E45AE8358B34808190625");
    // Lowercase hex is accepted, and the parsed bytes equal the interface id's raw bytes.
    const auto parsed = ClassId::fromString("22888ddb156e45ae8358b34808190625");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, base);
    EXPECT_EQ(std::memcmp(parsed->bytes(), IPluginBase::iid, 16), 0);
    EXPECT_FALSE(base.isZero());
    EXPECT_TRUE(ClassId().isZero());
}

TEST(ClassId, RejectsTextOfTheWrongShape)
{
    // Only exactly 32 hex digits pass. Rejected here are an empty string, 8 digits, 31, 33, the
    // braced form with dashes, and a non-hex final character.
    for (const char* text :
         {"", "22888DDB", "22888DDB156E45AE8358B3480819062", "22888DDB156E45AE8358B348081906250",
          "{22888DDB-156E-45AE-8358-B34808190625}", "22888DDB156E45AE8358B3480819062G"})
        EXPECT_FALSE(ClassId::fromString(text).has_value()) << text;
}

TEST(Transport, DescribesTheBlockAndMovesOn)
{
    Transport transport;
    transport.setTempo(120.0);
    transport.setTimeSignature(3, 4);
    Vst::ProcessContext context;
    transport.fill(context, 48000.0);
    EXPECT_EQ(context.projectTimeSamples, 0);
    EXPECT_NE(context.state & Vst::ProcessContext::kPlaying, 0u);
    EXPECT_NE(context.state & Vst::ProcessContext::kTempoValid, 0u);
    EXPECT_EQ(context.timeSigNumerator, 3);

    // At 120 BPM and 48 kHz a quarter note lasts 24000 samples, so 168000 samples are 7 quarters.
    // With bars of 3 quarters the current bar began at quarter 6.
    transport.advance(24000 * 7); // 3.5 s = 7 quarter notes at 120 BPM
    transport.fill(context, 48000.0);
    EXPECT_EQ(context.projectTimeSamples, 168000);
    EXPECT_DOUBLE_EQ(context.projectTimeMusic, 7.0);
    EXPECT_DOUBLE_EQ(context.barPositionMusic, 6.0) << "bars of 3 quarters";

    // When stopped, project time holds at 168000 while continuous time still moves on by 1000
    // samples.
    transport.setPlaying(false);
    transport.advance(1000);
    transport.fill(context, 48000.0);
    EXPECT_EQ(context.projectTimeSamples, 168000) << "stopped";
    EXPECT_EQ(context.continousTimeSamples, 169000) << "but time goes on";
    EXPECT_EQ(context.state & Vst::ProcessContext::kPlaying, 0u);
}

} // namespace
} // namespace vst3host
