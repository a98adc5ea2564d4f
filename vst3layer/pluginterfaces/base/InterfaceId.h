#pragma once

#include "pluginterfaces/base/Types.h"

#include <cstring>

// Builds the 16 id bytes from the four 32-bit words l1..l4 in the platform's byte order.
// Non-COM (Linux, macOS): every word big-endian. COM (Windows GUID layout): l1 and both
// halves of l2 little-endian, l3 and l4 big-endian.
#define SMTG_UID_BYTE(word, shift)                                                                           \
    static_cast<::Steinberg::int8>((static_cast<::Steinberg::uint32>(word) >> (shift)) & 0xFFu)

#if SMTG_COM_COMPATIBLE
#define SMTG_INLINE_UID(l1, l2, l3, l4)                                                                      \
    {                                                                                                        \
        SMTG_UID_BYTE(l1, 0), SMTG_UID_BYTE(l1, 8), SMTG_UID_BYTE(l1, 16), SMTG_UID_BYTE(l1, 24),            \
            SMTG_UID_BYTE(l2, 16), SMTG_UID_BYTE(l2, 24), SMTG_UID_BYTE(l2, 0), SMTG_UID_BYTE(l2, 8),        \
            SMTG_UID_BYTE(l3, 24), SMTG_UID_BYTE(l3, 16), SMTG_UID_BYTE(l3, 8), SMTG_UID_BYTE(l3, 0),        \
            SMTG_UID_BYTE(l4, 24), SMTG_UID_BYTE(l4, 16), SMTG_UID_BYTE(l4, 8), SMTG_UID_BYTE(l4, 0)         \
    }
#else
#define SMTG_INLINE_UID(l1, l2, l3, l4)                                                                      \
    {                                                                                                        \
        SMTG_UID_BYTE(l1, 24), SMTG_UID_BYTE(l1, 16), SMTG_UID_BYTE(l1, 8), SMTG_UID_BYTE(l1, 0),            \
            SMTG_UID_BYTE(l2, 24), SMTG_UID_BYTE(l2, 16), SMTG_UID_BYTE(l2, 8), SMTG_UID_BYTE(l2, 0),        \
            SMTG_UID_BYTE(l3, 24), SMTG_UID_BYTE(l3, 16), SMTG_UID_BYTE(l3, 8), SMTG_UID_BYTE(l3, 0),        \
            SMTG_UID_BYTE(l4, 24), SMTG_UID_BYTE(l4, 16), SMTG_UID_BYTE(l4, 8), SMTG_UID_BYTE(l4, 0)         \
    }
#endif

// Declares the static member `iid` of an interface class (use inside the class body).
#define SMTG_DECLARE_IID(l1, l2, l3, l4)                                                                     \
    static constexpr ::Steinberg::TUID iid = SMTG_INLINE_UID(l1, l2, l3, l4);

namespace Steinberg
{
namespace FUnknownPrivate
{

inline bool iidEqual(const void* iid1, const void* iid2)
{
    return std::memcmp(iid1, iid2, sizeof(TUID)) == 0;
}

} // namespace FUnknownPrivate
} // namespace Steinberg
