#pragma once

#include "pluginterfaces/base/Types.h"

#include <string>

namespace Steinberg
{

// Small helpers for the UTF-16 texts of the VST 3 structures.
namespace String16
{

// Number of code units before the terminator (0 for null).
int32 length(const char16* s);
// Copies at most size - 1 units of src (null = empty) and terminates; size must be > 0.
void copy(char16* dst, const char16* src, int32 size);
// Widens 8-bit text byte by byte, at most size - 1 units, terminated.
void fromAscii(char16* dst, const char8* src, int32 size);
// Narrows to 8-bit text for number parsing: units above 0x7F become '?'.
std::string toAscii(const char16* s);
// Exact comparison of two terminated texts (null equals empty).
bool equal(const char16* a, const char16* b);
// UTF-8 <-> UTF-16 conversions; invalid input becomes U+FFFD.
std::string toUtf8(const char16* s, int32 maxUnits = -1);
std::u16string fromUtf8(const char8* s);

} // namespace String16
} // namespace Steinberg
