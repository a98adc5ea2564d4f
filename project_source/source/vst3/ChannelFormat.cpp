#include "vst3/ChannelFormat.h"

#include <array>
#include <utility>

namespace Steinberg::Vst::Quillon::ChannelFormat
{

int32_t fromSpeakerArrangement(SpeakerArrangement arrangement)
{
    static constexpr std::array<std::pair<SpeakerArrangement, int32_t>, 14> formats{{
        {0x80000, 1},      // M
        {0x3, 2},          // L R
        {0x7, 3},          // L R C
        {0xF, 4},          // L R C LFE
        {0x33, 5},         // L R Ls Rs
        {0x37, 6},         // L R C Ls Rs
        {0x3F, 7},         // L R C LFE Ls Rs
        {0x633, 8},        // L R Ls Rs Sl Sr
        {0x63B, 9},        // L R LFE Ls Rs Sl Sr
        {0xF7, 10},        // L R C Ls Rs Lc Rc
        {0x637, 11},       // L R C Ls Rs Sl Sr
        {0xFF, 12},        // L R C LFE Ls Rs Lc Rc
        {0x63F, 13},       // L R C LFE Ls Rs Sl Sr
        {0x18000003F, 14}, // L R C LFE Ls Rs Pl Pr
    }};
    for (const auto& [mask, code] : formats)
        if (mask == arrangement)
            return code;
    return 0;
}

int32_t fromChannelCount(uint32_t channels)
{
    static constexpr std::array<int32_t, 15> byCount{0, 1, 2, 3, 5, 6, 7, 9, 13, 15, 17, 19, 22, 24, 25};
    if (channels < byCount.size())
        return byCount[channels];
    return channels == 24 ? 26 : 0;
}

} // namespace Steinberg::Vst::Quillon::ChannelFormat
