#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vst3host
{

// Conversions between the UTF-8 strings of the host library and the fixed-size UTF-16 / 8-bit
// text fields of VST 3 structures. Plug-ins do not always terminate their fields, so every reader
// stops at the field's capacity. Invalid UTF-16 (lone surrogates) becomes U+FFFD; invalid UTF-8
// bytes become U+FFFD too.

/** UTF-16 text up to the first NUL or `capacity` units, as UTF-8. */
std::string utf16ToUtf8(const char16_t* text, std::size_t capacity);

inline std::string utf16ToUtf8(std::u16string_view text)
{
    return utf16ToUtf8(text.data(), text.size());
}

/** UTF-8 text as UTF-16. */
std::u16string utf8ToUtf16(std::string_view text);

/** Copies UTF-8 text into a UTF-16 field of `capacity` units, cut to capacity - 1 units (never in
    the middle of a surrogate pair), NUL-terminated and zero-padded. */
void utf8ToUtf16Field(std::string_view text, char16_t* field, std::size_t capacity);

/** 8-bit text up to the first NUL or `capacity` bytes. */
std::string fieldToString(const char* field, std::size_t capacity);

} // namespace vst3host
