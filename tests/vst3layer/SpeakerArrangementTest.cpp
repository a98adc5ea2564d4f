/*
 * Checks the speaker-arrangement helpers against a table. Each arrangement constant must equal its
 * bit mask, map to the expected long name and report the expected channel count. Two calls at the
 * end check the short form, which lists speaker names separated by spaces.
 */
#include "pluginterfaces/vst/SpeakerArrangement.h"

#include <gtest/gtest.h>

#include <string>

using namespace Steinberg::Vst;

namespace
{

TEST(SpeakerArrangement, ShortNamesMasksAndChannelCounts)
{
    // One row per arrangement. In every row the channel count equals the number of set bits in the
    // mask: 0x3F has six bits and 5.1 expects 6, and 0x18000003F has eight bits and 7.1 Proximity
    // expects 8.
    struct Case
    {
        SpeakerArrangement arr;
        Steinberg::uint64 mask;
        const char* name;
        int channels;
    };
    // The two single-speaker rows check that a mask with no named arrangement still counts its one
    // channel.
    const Case cases[] = {
        {SpeakerArr::kEmpty, 0x0, "", 0},
        {SpeakerArr::kMono, 0x80000, "Mono", 1},
        {SpeakerArr::kStereo, 0x3, "Stereo", 2},
        {SpeakerArr::kStereoSurround, 0x30, "Stereo (Ls Rs)", 2},
        {SpeakerArr::k30Cine, 0x7, "LRC", 3},
        {SpeakerArr::k30Music, 0x103, "LRS", 3},
        {SpeakerArr::k31Cine, 0xF, "LRC+LFE", 4},
        {SpeakerArr::k31Music, 0x10B, "LRS+LFE", 4},
        {SpeakerArr::k40Cine, 0x107, "LRCS", 4},
        {SpeakerArr::k40Music, 0x33, "Quadro", 4},
        {SpeakerArr::k41Cine, 0x10F, "LRCS+LFE", 5},
        {SpeakerArr::k41Music, 0x3B, "Quadro+LFE", 5},
        {SpeakerArr::k50, 0x37, "5.0", 5},
        {SpeakerArr::k51, 0x3F, "5.1", 6},
        {SpeakerArr::k60Cine, 0x137, "6.0 Cine", 6},
        {SpeakerArr::k60Music, 0x633, "6.0 Music", 6},
        {SpeakerArr::k61Cine, 0x13F, "6.1 Cine", 7},
        {SpeakerArr::k61Music, 0x63B, "6.1 Music", 7},
        {SpeakerArr::k70Cine, 0xF7, "7.0 SDDS", 7},
        {SpeakerArr::k70Music, 0x637, "7.0", 7},
        {SpeakerArr::k71Cine, 0xFF, "7.1 SDDS", 8},
        {SpeakerArr::k71Music, 0x63F, "7.1", 8},
        {SpeakerArr::k71Proximity, 0x18000003F, "7.1 Proximity", 8},
        {SpeakerArr::k80Cine, 0x1F7, "8.0 Cine", 8},
        {SpeakerArr::k81Cine, 0x1FF, "8.1 Cine", 9},
        {SpeakerArr::k81Music, 0x73F, "8.1 Music", 9},
        // Arrangements without a name.
        {kSpeakerL, 0x1, "", 1},
        {kSpeakerC, 0x4, "", 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.arr, c.mask) << c.name;
        // The failure message prints the mask in hex, because several rows have no name to print.
        EXPECT_STREQ(SpeakerArr::getSpeakerArrangementString(c.arr, false), c.name) << std::hex << c.mask;
        EXPECT_EQ(SpeakerArr::getChannelCount(c.arr), c.channels) << c.name;
    }
    // Passing true selects the short form, which for 5.1 gives one token per speaker: six tokens
    // for six channels.
    EXPECT_STREQ(SpeakerArr::getSpeakerArrangementString(SpeakerArr::kMono, true), "M");
    EXPECT_STREQ(SpeakerArr::getSpeakerArrangementString(SpeakerArr::k51, true), "L R C Lfe Ls Rs");
}

} // namespace
