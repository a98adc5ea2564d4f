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
#if SMTG_OS_WINDOWS
using char16 = wchar_t;
#else
using char16 = char16_t;
#endif
using tchar = char16;

using CStringA = const char8*;
using CStringW = const char16*;
using FIDString = const char8*;

// 16-byte interface or class id, laid out in the platform's byte order.
using TUID = int8[16];

static_assert(sizeof(int32) == 4 && sizeof(int64) == 8 && sizeof(char16) == 2, "basic type sizes");

} // namespace Steinberg
