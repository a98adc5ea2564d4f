#pragma once

#include "ClassId.h"

#include "pluginterfaces/base/Types.h"

#include <string>

namespace vst3host
{

/** One class a factory offers, merged from PClassInfo, PClassInfo2 and PClassInfoW (the later,
    richer answers win where the factory gives them). */
struct ClassDescription
{
    static constexpr const char* kAudioEffectCategory = "Audio Module Class";
    static constexpr const char* kControllerCategory = "Component Controller Class";

    Steinberg::int32 index = -1; ///< index in the factory
    ClassId cid;
    Steinberg::int32 cardinality = 0;
    std::string category;
    std::string name;
    Steinberg::uint32 classFlags = 0;
    std::string subCategories;
    std::string vendor;
    std::string version;
    std::string sdkVersion;

    bool hasClassInfo = false;        ///< getClassInfo answered kResultOk
    bool hasClassInfo2 = false;       ///< getClassInfo2 answered kResultOk
    bool hasClassInfoUnicode = false; ///< getClassInfoUnicode answered kResultOk

    bool isAudioEffect() const { return category == kAudioEffectCategory; }
};

} // namespace vst3host
