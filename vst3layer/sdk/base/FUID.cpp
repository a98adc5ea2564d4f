/*
 * Converts 16-byte ids between their stored bytes, four 32-bit words and two hex text forms. Every
 * text form passes through the words: parsing builds l1..l4 with hexWord and hands them to
 * from4Int, and printing reads them back with getLong1..4. getLong1 and getLong2 read
 * little-endian parts when SMTG_COM_COMPATIBLE is set and big-endian bytes otherwise, while
 * getLong3 and getLong4 are always big-endian.
 */
#include "sdk/base/FUID.h"

#include <cstdio>
#include <cstring>
#include <random>

namespace Steinberg
{
namespace
{

int hexDigit(char8 c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Two hex characters to one byte; a pair with any non-hex character gives 0.
uint8 hexByte(const char8* s)
{
    int hi = hexDigit(s[0]);
    int lo = hexDigit(s[1]);
    if (hi < 0 || lo < 0)
        return 0;
    return static_cast<uint8>(hi * 16 + lo);
}

// Reads 2 * bytes hex characters as one big-endian value; for example, "0A0B" with bytes = 2 gives
// 0x0A0B.
uint32 hexWord(const char8* s, int bytes)
{
    uint32 w = 0;
    for (int i = 0; i < bytes; ++i)
        w = (w << 8) | hexByte(s + 2 * i);
    return w;
}

} // namespace

FUID::FUID()
{
    std::memset(data, 0, sizeof(TUID));
}

FUID::FUID(uint32 l1, uint32 l2, uint32 l3, uint32 l4)
{
    from4Int(l1, l2, l3, l4);
}

FUID::FUID(const TUID uid)
{
    std::memcpy(data, uid, sizeof(TUID));
}

bool FUID::generate()
{
    try
    {
        std::random_device device;
        for (int i = 0; i < 16; i += 4)
        {
            uint32 r = device();
            std::memcpy(data + i, &r, 4);
        }
        // Version 4 / variant 1 marks, as random GUIDs carry them.
        uint32 l2 = getLong2();
        uint32 l3 = getLong3();
        // Example: l2 = 0x1234ABCD becomes 0x12344BCD (bits 12..15 set to 4), and l3 keeps its low
        // 30 bits while its top two bits are set to 10.
        from4Int(getLong1(), (l2 & 0xFFFF0FFFu) | 0x00004000u, (l3 & 0x3FFFFFFFu) | 0x80000000u, getLong4());
        return true;
    }
    catch (...)
    {
        return false;
    }
}

bool FUID::isValid() const
{
    for (char8 b : data)
        if (b != 0)
            return true;
    return false;
}

void FUID::from4Int(uint32 l1, uint32 l2, uint32 l3, uint32 l4)
{
    const TUID bytes = SMTG_INLINE_UID(l1, l2, l3, l4);
    std::memcpy(data, bytes, sizeof(TUID));
}

void FUID::to4Int(uint32& l1, uint32& l2, uint32& l3, uint32& l4) const
{
    l1 = getLong1();
    l2 = getLong2();
    l3 = getLong3();
    l4 = getLong4();
}

namespace
{

uint32 bigEndianWord(const char8* p)
{
    return (uint32(uint8(p[0])) << 24) | (uint32(uint8(p[1])) << 16) | (uint32(uint8(p[2])) << 8) |
           uint32(uint8(p[3]));
}

} // namespace

uint32 FUID::getLong1() const
{
#if SMTG_COM_COMPATIBLE
    // In the COM layout the first word is stored least significant byte first, and getLong2 swaps
    // each of its 16-bit halves the same way.
    return (uint32(uint8(data[3])) << 24) | (uint32(uint8(data[2])) << 16) | (uint32(uint8(data[1])) << 8) |
           uint32(uint8(data[0]));
#else
    return bigEndianWord(data);
#endif
}

uint32 FUID::getLong2() const
{
#if SMTG_COM_COMPATIBLE
    return (uint32(uint8(data[5])) << 24) | (uint32(uint8(data[4])) << 16) | (uint32(uint8(data[7])) << 8) |
           uint32(uint8(data[6]));
#else
    return bigEndianWord(data + 4);
#endif
}

uint32 FUID::getLong3() const
{
    return bigEndianWord(data + 8);
}

uint32 FUID::getLong4() const
{
    return bigEndianWord(data + 12);
}

bool FUID::fromString(const char8* string)
{
    if (!string || std::strlen(string) != 32)
        return false;
    // Characters are not checked here: a non-hex pair yields 0, so any 32-character string
    // succeeds.
    from4Int(hexWord(string, 4), hexWord(string + 8, 4), hexWord(string + 16, 4), hexWord(string + 24, 4));
    return true;
}

void FUID::toString(char8* string) const
{
    if (!string)
        return;
    std::snprintf(string, 33, "%08X%08X%08X%08X", getLong1(), getLong2(), getLong3(), getLong4());
}

bool FUID::fromRegistryString(const char8* string)
{
    if (!string || std::strlen(string) != 38)
        return false;
    // Fixed positions in "{8-4-4-4-12}": digits 1..8, 10..13, 15..18, 20..23 and 25..36. l3 joins
    // the fourth group with the first four digits of the last group, and l4 takes the remaining
    // eight.
    uint32 l1 = hexWord(string + 1, 4);
    uint32 l2 = (hexWord(string + 10, 2) << 16) | hexWord(string + 15, 2);
    uint32 l3 = (hexWord(string + 20, 2) << 16) | hexWord(string + 25, 2);
    uint32 l4 = hexWord(string + 29, 4);
    from4Int(l1, l2, l3, l4);
    return true;
}

void FUID::toRegistryString(char8* string) const
{
    if (!string)
        return;
    uint32 l2 = getLong2();
    uint32 l3 = getLong3();
    // l2 prints as its two halves; l3 prints its upper half, then its lower half run together with
    // l4 to form the 12-digit group.
    std::snprintf(string, 39, "{%08X-%04X-%04X-%04X-%04X%08X}", getLong1(), l2 >> 16, l2 & 0xFFFFu, l3 >> 16,
                  l3 & 0xFFFFu, getLong4());
}

void FUID::toTUID(TUID result) const
{
    std::memcpy(result, data, sizeof(TUID));
}

bool FUID::operator==(const FUID& other) const
{
    return std::memcmp(data, other.data, sizeof(TUID)) == 0;
}

bool FUID::operator<(const FUID& other) const
{
    // Orders by the stored bytes, so under the COM layout the order can differ from an order that
    // compares the words.
    return std::memcmp(data, other.data, sizeof(TUID)) < 0;
}

} // namespace Steinberg
