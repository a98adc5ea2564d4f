/*
 * Converts a 16-byte class id to and from 32 hex digits. fromString writes bytes and word reads
 * them in the order kWordBytes gives, and SMTG_COM_COMPATIBLE selects that table, so parsing a
 * printed id yields the same bytes. Equality and isZero look at all 16 bytes.
 */
#include "ClassId.h"

#include "pluginterfaces/base/Platform.h"

#include <cstdio>
#include <cstring>

namespace vst3host
{

using namespace Steinberg;

namespace
{

// Byte positions of the four words (most significant byte first) in the platform's layout.
#if SMTG_COM_COMPATIBLE
constexpr int kWordBytes[4][4] = {{3, 2, 1, 0}, {5, 4, 7, 6}, {8, 9, 10, 11}, {12, 13, 14, 15}};
#else
constexpr int kWordBytes[4][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {8, 9, 10, 11}, {12, 13, 14, 15}};
#endif

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

ClassId::ClassId(const TUID bytes)
{
    std::memcpy(m_bytes, bytes, sizeof(TUID));
}

std::optional<ClassId> ClassId::fromString(std::string_view text)
{
    // Exactly 32 digits with no separators; hexValue accepts either case.
    if (text.size() != 32)
        return std::nullopt;
    ClassId id;
    for (int w = 0; w < 4; ++w)
    {
        for (int b = 0; b < 4; ++b)
        {
            const int high = hexValue(text[static_cast<std::size_t>(w * 8 + b * 2)]);
            const int low = hexValue(text[static_cast<std::size_t>(w * 8 + b * 2 + 1)]);
            if (high < 0 || low < 0)
                return std::nullopt;
            // Values above 127 are negative as int8 but keep their bit pattern.
            id.m_bytes[kWordBytes[w][b]] = static_cast<int8>(high * 16 + low);
        }
    }
    return id;
}

uint32 ClassId::word(int index) const
{
    uint32 value = 0;
    for (int b = 0; b < 4; ++b)
        value = (value << 8) | static_cast<uint8>(m_bytes[kWordBytes[index][b]]);
    return value;
}

std::string ClassId::toString() const
{
    char text[33];
    // %08X keeps leading zeros, so the text is always 32 uppercase digits plus the terminator.
    std::snprintf(text, sizeof text, "%08X%08X%08X%08X", word(0), word(1), word(2), word(3));
    return text;
}

bool ClassId::isZero() const
{
    for (int8 b : m_bytes)
        if (b != 0)
            return false;
    return true;
}

bool operator==(const ClassId& a, const ClassId& b)
{
    return std::memcmp(a.m_bytes, b.m_bytes, sizeof(TUID)) == 0;
}

} // namespace vst3host
