/*
 * Defines each speaker as one bit of a Speaker value and each arrangement as an OR'ed set of those
 * bits, with larger named arrangements built from smaller ones. getChannelCount counts the set
 * bits, and getSpeakerArrangementString looks up an exact arrangement in a fixed table. Both are
 * constexpr, so they also work in constant expressions.
 */
#pragma once

#include "pluginterfaces/vst/VstTypes.h"

namespace Steinberg
{
namespace Vst
{

// One bit per speaker.
inline constexpr Speaker kSpeakerL = 1ull << 0;
inline constexpr Speaker kSpeakerR = 1ull << 1;
inline constexpr Speaker kSpeakerC = 1ull << 2;
inline constexpr Speaker kSpeakerLfe = 1ull << 3;
inline constexpr Speaker kSpeakerLs = 1ull << 4;
inline constexpr Speaker kSpeakerRs = 1ull << 5;
inline constexpr Speaker kSpeakerLc = 1ull << 6;
inline constexpr Speaker kSpeakerRc = 1ull << 7;
inline constexpr Speaker kSpeakerS = 1ull << 8;
// Alias of kSpeakerS: both name bit 8, so arrangements built with either are equal, e.g. k40Cine
// and k60Cine both contain it.
inline constexpr Speaker kSpeakerCs = kSpeakerS;
inline constexpr Speaker kSpeakerSl = 1ull << 9;
inline constexpr Speaker kSpeakerSr = 1ull << 10;
inline constexpr Speaker kSpeakerTc = 1ull << 11;
inline constexpr Speaker kSpeakerTfl = 1ull << 12;
inline constexpr Speaker kSpeakerTfc = 1ull << 13;
inline constexpr Speaker kSpeakerTfr = 1ull << 14;
inline constexpr Speaker kSpeakerTrl = 1ull << 15;
inline constexpr Speaker kSpeakerTrc = 1ull << 16;
inline constexpr Speaker kSpeakerTrr = 1ull << 17;
inline constexpr Speaker kSpeakerLfe2 = 1ull << 18;
inline constexpr Speaker kSpeakerM = 1ull << 19;
inline constexpr Speaker kSpeakerACN0 = 1ull << 20;
inline constexpr Speaker kSpeakerACN1 = 1ull << 21;
inline constexpr Speaker kSpeakerACN2 = 1ull << 22;
inline constexpr Speaker kSpeakerACN3 = 1ull << 23;
inline constexpr Speaker kSpeakerTsl = 1ull << 24;
inline constexpr Speaker kSpeakerTsr = 1ull << 25;
inline constexpr Speaker kSpeakerLcs = 1ull << 26;
inline constexpr Speaker kSpeakerRcs = 1ull << 27;
inline constexpr Speaker kSpeakerBfl = 1ull << 28;
inline constexpr Speaker kSpeakerBfc = 1ull << 29;
inline constexpr Speaker kSpeakerBfr = 1ull << 30;
inline constexpr Speaker kSpeakerPl = 1ull << 31;
// From here the bits sit above 31, which a plain int shift could not reach; every constant shifts
// 1ull.
inline constexpr Speaker kSpeakerPr = 1ull << 32;
inline constexpr Speaker kSpeakerBsl = 1ull << 33;
inline constexpr Speaker kSpeakerBsr = 1ull << 34;
inline constexpr Speaker kSpeakerBrl = 1ull << 35;
inline constexpr Speaker kSpeakerBrc = 1ull << 36;
inline constexpr Speaker kSpeakerBrr = 1ull << 37;

namespace SpeakerArr
{

// Zero speakers: getChannelCount gives 0 and the lookup table has no entry for it.
inline constexpr SpeakerArrangement kEmpty = 0;
// Mono uses kSpeakerM (bit 19), not kSpeakerC, so a mask with only C set does not equal kMono.
inline constexpr SpeakerArrangement kMono = kSpeakerM;
inline constexpr SpeakerArrangement kStereo = kSpeakerL | kSpeakerR;
inline constexpr SpeakerArrangement kStereoSurround = kSpeakerLs | kSpeakerRs;
inline constexpr SpeakerArrangement k30Cine = kSpeakerL | kSpeakerR | kSpeakerC;
inline constexpr SpeakerArrangement k30Music = kSpeakerL | kSpeakerR | kSpeakerS;
inline constexpr SpeakerArrangement k31Cine = k30Cine | kSpeakerLfe;
inline constexpr SpeakerArrangement k31Music = k30Music | kSpeakerLfe;
inline constexpr SpeakerArrangement k40Cine = kSpeakerL | kSpeakerR | kSpeakerC | kSpeakerS;
inline constexpr SpeakerArrangement k40Music = kSpeakerL | kSpeakerR | kSpeakerLs | kSpeakerRs;
inline constexpr SpeakerArrangement k41Cine = k40Cine | kSpeakerLfe;
inline constexpr SpeakerArrangement k41Music = k40Music | kSpeakerLfe;
inline constexpr SpeakerArrangement k50 = kSpeakerL | kSpeakerR | kSpeakerC | kSpeakerLs | kSpeakerRs;
inline constexpr SpeakerArrangement k51 = k50 | kSpeakerLfe;
// k60Cine adds Cs to 5.0, whereas k60Music adds Sl and Sr to quadro and has no C.
inline constexpr SpeakerArrangement k60Cine = k50 | kSpeakerCs;
inline constexpr SpeakerArrangement k60Music = k40Music | kSpeakerSl | kSpeakerSr;
inline constexpr SpeakerArrangement k61Cine = k60Cine | kSpeakerLfe;
inline constexpr SpeakerArrangement k61Music = k60Music | kSpeakerLfe;
inline constexpr SpeakerArrangement k70Cine = k50 | kSpeakerLc | kSpeakerRc;
inline constexpr SpeakerArrangement k70Music = k50 | kSpeakerSl | kSpeakerSr;
inline constexpr SpeakerArrangement k71Cine = k70Cine | kSpeakerLfe;
inline constexpr SpeakerArrangement k71Music = k70Music | kSpeakerLfe;
// Adds Pl and Pr, bits 31 and 32, to 5.1 for eight channels.
inline constexpr SpeakerArrangement k71Proximity = k51 | kSpeakerPl | kSpeakerPr;
inline constexpr SpeakerArrangement k80Cine = k70Cine | kSpeakerCs;
inline constexpr SpeakerArrangement k81Cine = k80Cine | kSpeakerLfe;
// Nine bits: k71Music (eight) plus Cs, so getChannelCount(k81Music) is 9.
inline constexpr SpeakerArrangement k81Music = k71Music | kSpeakerCs;

// Channel count = number of speaker bits.
inline constexpr int32 getChannelCount(SpeakerArrangement arr)
{
    int32 count = 0;
    // arr & (arr - 1) clears the lowest set bit, so the loop runs once per speaker; k51 = 0x3F
    // goes to 0x3E, 0x3C, 0x38, 0x30, 0x20 and 0 in six passes.
    for (; arr != 0; arr &= arr - 1)
        ++count;
    return count;
}

// The arrangement's short name ("Mono", "Stereo", "5.1", ...), or its speakers' names
// ("M", "L R", ...) when withSpeakersName is set. Unknown arrangements give "".
inline constexpr const char8* getSpeakerArrangementString(SpeakerArrangement arr, bool withSpeakersName)
{
    struct Entry
    {
        SpeakerArrangement arr;
        const char8* name;
        const char8* speakers;
    };
    // Speaker lists name the bits in ascending bit order, e.g. k31Music reads "L R Lfe S" because
    // Lfe is bit 3 and S is bit 8.
    constexpr Entry table[] = {
        {kMono, "Mono", "M"},
        {kStereo, "Stereo", "L R"},
        {kStereoSurround, "Stereo (Ls Rs)", "Ls Rs"},
        {k30Cine, "LRC", "L R C"},
        {k30Music, "LRS", "L R S"},
        {k31Cine, "LRC+LFE", "L R C Lfe"},
        {k31Music, "LRS+LFE", "L R Lfe S"},
        {k40Cine, "LRCS", "L R C S"},
        {k40Music, "Quadro", "L R Ls Rs"},
        {k41Cine, "LRCS+LFE", "L R C Lfe S"},
        {k41Music, "Quadro+LFE", "L R Lfe Ls Rs"},
        {k50, "5.0", "L R C Ls Rs"},
        {k51, "5.1", "L R C Lfe Ls Rs"},
        {k60Cine, "6.0 Cine", "L R C Ls Rs Cs"},
        {k60Music, "6.0 Music", "L R Ls Rs Sl Sr"},
        {k61Cine, "6.1 Cine", "L R C Lfe Ls Rs Cs"},
        {k61Music, "6.1 Music", "L R Lfe Ls Rs Sl Sr"},
        {k70Cine, "7.0 SDDS", "L R C Ls Rs Lc Rc"},
        {k70Music, "7.0", "L R C Ls Rs Sl Sr"},
        {k71Cine, "7.1 SDDS", "L R C Lfe Ls Rs Lc Rc"},
        {k71Music, "7.1", "L R C Lfe Ls Rs Sl Sr"},
        {k71Proximity, "7.1 Proximity", "L R C Lfe Ls Rs Pl Pr"},
        {k80Cine, "8.0 Cine", "L R C Ls Rs Lc Rc Cs"},
        {k81Cine, "8.1 Cine", "L R C Lfe Ls Rs Lc Rc Cs"},
        {k81Music, "8.1 Music", "L R C Lfe Ls Rs Cs Sl Sr"},
    };
    // Only exact matches count, and the entries hold distinct masks; kStereo | kSpeakerLfe matches
    // no entry and falls through to the empty name.
    for (const Entry& e : table)
        if (e.arr == arr)
            return withSpeakersName ? e.speakers : e.name;
    return "";
}

} // namespace SpeakerArr
} // namespace Vst
} // namespace Steinberg
