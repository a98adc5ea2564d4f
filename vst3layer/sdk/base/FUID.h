#pragma once

#include "pluginterfaces/base/FUnknown.h"

namespace Steinberg
{

// A 16-byte unique id (class or interface id) in the platform's byte order, with the
// textual forms hosts and plug-ins use: the registry form "{8-4-4-4-12}" and the plain
// 32-hex-digit form. The four words l1..l4 read the same on every platform.
class FUID
{
public:
    FUID();
    FUID(uint32 l1, uint32 l2, uint32 l3, uint32 l4);
    explicit FUID(const TUID uid);

    static FUID fromTUID(const TUID uid) { return FUID(uid); }

    // Fills the id with random bytes. False when no random source was available.
    bool generate();
    // False exactly when all 16 bytes are zero.
    bool isValid() const;

    void from4Int(uint32 l1, uint32 l2, uint32 l3, uint32 l4);
    void to4Int(uint32& l1, uint32& l2, uint32& l3, uint32& l4) const;
    uint32 getLong1() const;
    uint32 getLong2() const;
    uint32 getLong3() const;
    uint32 getLong4() const;

    // 32 hex digits without separators. fromString fails for null or any other length;
    // a character pair that is not hex gives a zero byte.
    bool fromString(const char8* string);
    // Writes 33 characters (32 digits, upper case, and the terminator).
    void toString(char8* string) const;

    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}": fails for null or a length other than 38.
    // Digits are read at fixed positions; braces and dashes are not checked.
    bool fromRegistryString(const char8* string);
    // Writes 39 characters (38 and the terminator), upper-case hex.
    void toRegistryString(char8* string) const;

    void toTUID(TUID result) const;
    const TUID& getData() const { return data; }
    operator const char8*() const { return data; }

    bool operator==(const FUID& other) const;
    bool operator!=(const FUID& other) const { return !(*this == other); }
    bool operator<(const FUID& other) const;

private:
    TUID data;
};

} // namespace Steinberg
