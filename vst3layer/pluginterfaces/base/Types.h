#pragma once

#include "pluginterfaces/base/Platform.h"

#include <cstdint>

namespace Steinberg
{

using int8 = char;
using uint8 = unsigned char;
using uchar = unsigned char;
using int16 = int16_t;
using uint16 = uint16_t;
using int32 = int32_t;
using uint32 = uint32_t;
using int64 = int64_t;
using uint64 = uint64_t;
using TSize = int64;

using tresult = int32;
using TBool = uint8;

using char8 = char;
// UTF-16 code unit. char16_t on every platform: on Windows it has wchar_t's size and alignment, so
// the binary layout of every string in an interface is the same, and the sources share their u"" texts.
using char16 = char16_t;
using tchar = char16;

using CStringA = const char8*;
using CStringW = const char16*;
using FIDString = const char8*;

// 16-byte interface or class id, laid out in the platform's byte order.
using TUID = int8[16];

static_assert(sizeof(int32) == 4 && sizeof(int64) == 8 && sizeof(char16) == 2, "basic type sizes");

} // namespace Steinberg
