#pragma once

#include <cstdint>

// A pair of channel-format codes: what a bus carries on its input and output side.
// Codes: 0 none or not recognised, 1 mono, 2 stereo, 3 L R C, 4 L R C LFE, 5 quadraphonic,
// 6 5.0, 7 5.1, 8 to 14 the wider fixed arrangements, 15 to 26 formats known only by channel count.
struct ChannelLayout
{
    int32_t inputFormat = 0;
    int32_t outputFormat = 0;
};
