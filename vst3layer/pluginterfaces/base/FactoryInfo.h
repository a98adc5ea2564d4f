#pragma once

#include "pluginterfaces/base/Types.h"

#include <cstring>

namespace Steinberg
{
namespace FactoryText
{

// Copies `src` into a fixed text field: at most size - 1 units, zero padded.
template <typename Char> inline void copy(Char* dst, const Char* src, int32 size)
{
    int32 i = 0;
    if (src)
        for (; i < size - 1 && src[i] != 0; ++i)
            dst[i] = src[i];
    for (; i < size; ++i)
        dst[i] = 0;
}

} // namespace FactoryText

struct PFactoryInfo
{
    enum FactoryFlags
    {
        kNoFlags = 0,
        kClassesDiscardable = 1 << 0,
        kLicenseCheck = 1 << 1,
        kComponentNonDiscardable = 1 << 3,
        kUnicode = 1 << 4
    };
    enum
    {
        kURLSize = 256,
        kEmailSize = 128,
        kNameSize = 64
    };

    char8 vendor[kNameSize];
    char8 url[kURLSize];
    char8 email[kEmailSize];
    int32 flags;

    // Trivial, so the structure can be zeroed or copied as bytes: write `PFactoryInfo info{}` for a zeroed
    // one.
    PFactoryInfo() = default;
    PFactoryInfo(const char8* _vendor, const char8* _url, const char8* _email, int32 _flags)
    {
        FactoryText::copy(vendor, _vendor, kNameSize);
        FactoryText::copy(url, _url, kURLSize);
        FactoryText::copy(email, _email, kEmailSize);
        flags = _flags;
    }
};

struct PClassInfo
{
    enum ClassCardinality
    {
        kManyInstances = 0x7FFFFFFF
    };
    enum
    {
        kCategorySize = 32,
        kNameSize = 64
    };

    TUID cid;
    int32 cardinality;
    char8 category[kCategorySize];
    char8 name[kNameSize];

    // Trivial, so the structure can be zeroed or copied as bytes: write `PClassInfo info{}` for a zeroed one.
    PClassInfo() = default;
    PClassInfo(const TUID _cid, int32 _cardinality, const char8* _category, const char8* _name)
    {
        std::memcpy(cid, _cid, sizeof(TUID));
        cardinality = _cardinality;
        FactoryText::copy(category, _category, kCategorySize);
        FactoryText::copy(name, _name, kNameSize);
    }
};

// Starts with the same 116 bytes as PClassInfo.
struct PClassInfo2
{
    enum
    {
        kCategorySize = 32,
        kNameSize = 64,
        kVendorSize = 64,
        kVersionSize = 64,
        kSubCategoriesSize = 128
    };

    TUID cid;
    int32 cardinality;
    char8 category[kCategorySize];
    char8 name[kNameSize];
    uint32 classFlags;
    char8 subCategories[kSubCategoriesSize];
    char8 vendor[kVendorSize];
    char8 version[kVersionSize];
    char8 sdkVersion[kVersionSize];

    // Trivial, so the structure can be zeroed or copied as bytes: write `PClassInfo2 info{}` for a zeroed
    // one.
    PClassInfo2() = default;
    PClassInfo2(const TUID _cid, int32 _cardinality, const char8* _category, const char8* _name,
                int32 _classFlags, const char8* _subCategories, const char8* _vendor, const char8* _version,
                const char8* _sdkVersion)
    {
        std::memcpy(cid, _cid, sizeof(TUID));
        cardinality = _cardinality;
        FactoryText::copy(category, _category, kCategorySize);
        FactoryText::copy(name, _name, kNameSize);
        classFlags = static_cast<uint32>(_classFlags);
        FactoryText::copy(subCategories, _subCategories, kSubCategoriesSize);
        FactoryText::copy(vendor, _vendor, kVendorSize);
        FactoryText::copy(version, _version, kVersionSize);
        FactoryText::copy(sdkVersion, _sdkVersion, kVersionSize);
    }
};

// Category and sub-categories stay 8-bit; name, vendor and versions are UTF-16.
struct PClassInfoW
{
    enum
    {
        kCategorySize = 32,
        kNameSize = 64,
        kVendorSize = 64,
        kVersionSize = 64,
        kSubCategoriesSize = 128
    };

    TUID cid;
    int32 cardinality;
    char8 category[kCategorySize];
    char16 name[kNameSize];
    uint32 classFlags;
    char8 subCategories[kSubCategoriesSize];
    char16 vendor[kVendorSize];
    char16 version[kVersionSize];
    char16 sdkVersion[kVersionSize];

    // Trivial, so the structure can be zeroed or copied as bytes: write `PClassInfoW info{}` for a zeroed
    // one.
    PClassInfoW() = default;
    PClassInfoW(const TUID _cid, int32 _cardinality, const char8* _category, const char16* _name,
                int32 _classFlags, const char8* _subCategories, const char16* _vendor, const char16* _version,
                const char16* _sdkVersion)
    {
        std::memcpy(cid, _cid, sizeof(TUID));
        cardinality = _cardinality;
        FactoryText::copy(category, _category, kCategorySize);
        FactoryText::copy(name, _name, kNameSize);
        classFlags = static_cast<uint32>(_classFlags);
        FactoryText::copy(subCategories, _subCategories, kSubCategoriesSize);
        FactoryText::copy(vendor, _vendor, kVendorSize);
        FactoryText::copy(version, _version, kVersionSize);
        FactoryText::copy(sdkVersion, _sdkVersion, kVersionSize);
    }

    // Widens an 8-bit class description byte by byte.
    void fromAscii(const PClassInfo2& ci2)
    {
        *this = PClassInfoW{};
        std::memcpy(cid, ci2.cid, sizeof(TUID));
        cardinality = ci2.cardinality;
        std::memcpy(category, ci2.category, sizeof(category));
        std::memcpy(subCategories, ci2.subCategories, sizeof(subCategories));
        classFlags = ci2.classFlags;
        widen(name, ci2.name, kNameSize);
        widen(vendor, ci2.vendor, kVendorSize);
        widen(version, ci2.version, kVersionSize);
        widen(sdkVersion, ci2.sdkVersion, kVersionSize);
    }

private:
    static void widen(char16* dst, const char8* src, int32 size)
    {
        for (int32 i = 0; i < size; ++i)
            dst[i] = static_cast<char16>(static_cast<uint8>(src[i]));
    }
};

static_assert(sizeof(PFactoryInfo) == 452 && sizeof(PClassInfo) == 116 && sizeof(PClassInfo2) == 440 &&
                  sizeof(PClassInfoW) == 696,
              "factory structure sizes");

} // namespace Steinberg
