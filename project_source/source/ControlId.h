#pragma once

#include <cstdint>

// Parameter ids of the processing core. Each enumerator bears the name of the PluginCore member
// bound to that parameter; the editor layout names its controls by these enumerators.
enum class controlID : std::int32_t
{
    m_dVolume = 0,           // left chain output gain
    m_dTone = 1,             // left tone network
    m_dGain = 4,             // left stage 2 drive
    m_uGuitarType = 7,       // voicing of all networks: GUITAR, BASS
    m_uInputChannel = 8,     // input routing: Stereo, Left, Right, Swap
    m_dTrim = 9,             // left stage 1 drive
    m_uLS1GCondOFFON = 10,   // stored only
    m_dLS1GCTh = 11,         // stored only
    m_dLS1CompConst = 12,    // stored only
    m_dLS1TubeGain = 13,     // stored only
    m_dLS1OffsetBoost = 14,  // stored only
    m_dLS1GridLPFc = 15,     // stored only
    m_dLS1MakeupGain = 16,   // stored only
    m_dLS1Push = 17,         // stage 1 drive, both chains
    m_uLS2GCondOFFON = 20,   // stored only
    m_dLS2GCTh = 21,         // stored only
    m_dLS2CompConst = 22,    // stored only
    m_dLS2TubeGain = 23,     // stored only
    m_dLS2OffsetBoost = 24,  // stored only
    m_dLS2GridLPFc = 25,     // stored only
    m_dLS2MakeupGain = 26,   // stored only
    m_dLS2Push = 27,         // stage 2 drive, both chains
    m_uS3GCondOFFON = 30,    // stored only
    m_dLS3GCTh = 31,         // stored only
    m_dLS3CompConst = 32,    // stored only
    m_dLS3TubeGain = 33,     // stored only
    m_dLS3OffsetBoost = 34,  // stored only
    m_dLS3GridLPFc = 35,     // stored only
    m_dLS3MakeupGain = 36,   // stored only
    m_dLS3Push = 37,         // stage 3 drive, both chains
    m_uView = 39,            // editor page: Left, Right, Options, About
    m_uS4GCondOFFON = 40,    // stored only
    m_dLS4GCTh = 41,         // stored only, smoothed
    m_dLS4CompConst = 42,    // stored only, smoothed
    m_dLS4TubeGain = 43,     // stored only, smoothed
    m_dLS4OffsetBoost = 44,  // stored only, smoothed
    m_dLS4GridLPFc = 45,     // stored only, smoothed
    m_dLS4MakeupGain = 46,   // stored only, smoothed
    m_dLS4Push = 47,         // stage 4 drive, both chains, smoothed
    m_uOutputChannel = 49,   // Stereo, or Mono (left result on both outputs)
    m_uPowerOnOff = 50,      // SWITCH OFF passes audio through untouched
    m_dVolumeR = 60,         // right chain output gain
    m_dToneR = 61,           // right tone network
    m_dGainR = 64,           // right stage 2 drive
    m_dTrimR = 69,           // right stage 1 drive
    SCALE_GUI_SIZE = 131077, // editor zoom; registered unbound
};

constexpr std::int32_t toId(controlID id)
{
    return static_cast<std::int32_t>(id);
}
