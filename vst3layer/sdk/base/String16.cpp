/*
 * Length, copy, comparison and conversion helpers for terminated UTF-16 text. The bounded copies
 * never write past size units and always terminate. The UTF-8 converters decode whole code points,
 * joining or splitting surrogate pairs, and replace each malformed unit or byte with U+FFFD, so
 * they always produce output.
 */
#include "sdk/base/String16.h"

namespace Steinberg
{
namespace String16
{

int32 length(const char16* s)
{
    int32 n = 0;
    if (s)
        while (s[n] != 0)
            ++n;
    return n;
}

void copy(char16* dst, const char16* src, int32 size)
{
    if (!dst || size <= 0)
        return;
    int32 i = 0;
    if (src)
        for (; i < size - 1 && src[i] != 0; ++i)
            dst[i] = src[i];
    // Truncates: with size 4 and src "abcdef", the units a, b and c are copied and dst[3] gets the
    // terminator.
    dst[i] = 0;
}

void fromAscii(char16* dst, const char8* src, int32 size)
{
    if (!dst || size <= 0)
        return;
    int32 i = 0;
    if (src)
        for (; i < size - 1 && src[i] != 0; ++i)
            dst[i] = static_cast<char16>(static_cast<uint8>(src[i]));
    dst[i] = 0;
}

std::string toAscii(const char16* s)
{
    std::string out;
    if (s)
        for (; *s != 0; ++s)
            out.push_back(*s < 0x80 ? static_cast<char>(*s) : '?');
    return out;
}

bool equal(const char16* a, const char16* b)
{
    static const char16 empty[1] = {0};
    if (!a)
        a = empty;
    if (!b)
        b = empty;
    // Stops at the first difference or at the end of a; the final check then also catches b being
    // longer.
    while (*a != 0 && *a == *b)
        ++a, ++b;
    return *a == *b;
}

std::string toUtf8(const char16* s, int32 maxUnits)
{
    std::string out;
    if (!s)
        return out;
    auto put = [&out](uint32 cp)
    {
        if (cp < 0x80)
            out.push_back(static_cast<char>(cp));
        else if (cp < 0x800)
        {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
        else if (cp < 0x10000)
        {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
        else
        {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    };
    for (int32 i = 0; s[i] != 0 && (maxUnits < 0 || i < maxUnits); ++i)
    {
        uint32 u = static_cast<uint16>(s[i]);
        // A high surrogate is joined only when its partner follows inside the maxUnits limit;
        // otherwise it falls through to U+FFFD.
        if (u >= 0xD800 && u < 0xDC00 && s[i + 1] != 0 && (maxUnits < 0 || i + 1 < maxUnits))
        {
            uint32 low = static_cast<uint16>(s[i + 1]);
            if (low >= 0xDC00 && low < 0xE000)
            {
                // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                put(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        put((u >= 0xD800 && u < 0xE000) ? 0xFFFD : u);
    }
    return out;
}

std::u16string fromUtf8(const char8* s)
{
    std::u16string out;
    if (!s)
        return out;
    auto bytes = reinterpret_cast<const uint8*>(s);
    size_t i = 0;
    while (bytes[i] != 0)
    {
        uint32 b = bytes[i];
        // The number of continuation bytes comes from the lead byte's top bits; -1 marks a byte
        // that cannot start a sequence.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        uint32 cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = extra >= 0;
        size_t j = 1;
        for (; ok && j <= static_cast<size_t>(extra); ++j)
        {
            uint32 c = bytes[i + j];
            // A terminator inside the sequence fails this test, so a truncated sequence never
            // reads past the end.
            if ((c & 0xC0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
        {
            out.push_back(static_cast<char16_t>(0xFFFD));
            // Only the bad lead byte is skipped, so the bytes after it are decoded again on their
            // own.
            i += 1;
            continue;
        }
        i += j;
        if (cp >= 0x10000)
        {
            cp -= 0x10000;
            // Example: 0x1F600 - 0x10000 = 0xF600 splits into 0xD800 + 0x3D and 0xDC00 + 0x200.
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
        else
            out.push_back(static_cast<char16_t>(cp));
    }
    return out;
}

} // namespace String16
} // namespace Steinberg
