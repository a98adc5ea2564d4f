/*
 * Converts text between UTF-8 and UTF-16 in both directions, and reads or writes fixed-capacity
 * character fields. Malformed input never fails: lone surrogates, truncated or overlong UTF-8
 * sequences, and values above U+10FFFF each become U+FFFD. The readers stop at the first NUL or at
 * capacity, whichever comes first.
 */
#include "TextConversion.h"

#include <algorithm>
#include <cstdint>

namespace vst3host
{

namespace
{

constexpr char32_t kReplacement = 0xFFFD;

void appendUtf8(std::string& out, char32_t cp)
{
    // Output is 1 to 4 bytes depending on range. For example, U+00E9 becomes 0xC0|0x03 = C3
    // followed by 0x80|0x29 = A9.
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000)
        out += static_cast<char16_t>(cp);
    else
    {
        // For example, U+1F600 minus 0x10000 is 0xF600, which gives high 0xD83D and low 0xDE00.
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

/** Decodes one code point from UTF-8 at `pos`, advancing it; malformed input yields U+FFFD. */
char32_t decodeUtf8(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<std::uint8_t>(text[pos++]);
    if (lead < 0x80)
        return lead;

    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    }
    else
        return kReplacement;

    for (int i = 0; i < extra; ++i)
    {
        // A truncated sequence returns U+FFFD with pos at the end, which ends the caller's loop.
        if (pos >= text.size())
            return kReplacement;
        const auto next = static_cast<std::uint8_t>(text[pos]);
        // The bad byte is not consumed, so the next call decodes it as a new lead byte.
        if ((next & 0xC0) != 0x80)
            return kReplacement;
        cp = (cp << 6) | (next & 0x3F);
        ++pos;
    }
    // Rejects overlong forms (C0 80 decodes to 0, which is below 0x80), values beyond U+10FFFF,
    // and encoded surrogates.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kReplacement;
    return cp;
}

} // namespace

std::string utf16ToUtf8(const char16_t* text, std::size_t capacity)
{
    std::string out;
    if (text == nullptr)
        return out;
    for (std::size_t i = 0; i < capacity && text[i] != 0; ++i)
    {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF)
        {
            // A high surrogate is combined only with an immediately following low one. For
            // example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            if (i + 1 < capacity && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            {
                const char32_t cp =
                    0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
                appendUtf8(out, cp);
                ++i;
            }
            else
                appendUtf8(out, kReplacement);
        }
        else if (unit >= 0xDC00 && unit <= 0xDFFF)
            appendUtf8(out, kReplacement);
        else
            appendUtf8(out, unit);
    }
    return out;
}

std::u16string utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // UTF-16 never needs more units than the UTF-8 input has bytes.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size())
        appendUtf16(out, decodeUtf8(text, pos));
    return out;
}

void utf8ToUtf16Field(std::string_view text, char16_t* field, std::size_t capacity)
{
    if (field == nullptr || capacity == 0)
        return;
    std::u16string wide = utf8ToUtf16(text);
    // One slot is kept back so the zero fill below always leaves the field NUL-terminated.
    std::size_t length = std::min(wide.size(), capacity - 1);
    // Example: capacity 4 with "ab" followed by D83D DE00 gives length 3 with a high surrogate
    // last, so length drops to 2.
    if (length > 0 && length < wide.size() && wide[length - 1] >= 0xD800 && wide[length - 1] <= 0xDBFF)
        --length; // do not split a surrogate pair
    std::copy_n(wide.data(), length, field);
    std::fill(field + length, field + capacity, u'\0');
}

std::string fieldToString(const char* field, std::size_t capacity)
{
    if (field == nullptr)
        return {};
    // The capacity bound keeps an unterminated field from being read past its end.
    const char* end = std::find(field, field + capacity, '\0');
    return std::string(field, end);
}

} // namespace vst3host
