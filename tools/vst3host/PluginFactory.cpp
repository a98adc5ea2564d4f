/*
 * Wraps one plug-in factory reference, queries it once for the optional IPluginFactory2 and
 * IPluginFactory3 interfaces, and caches the factory description and every answered class
 * description at construction. Lookups, the host-context call and instance creation then work only
 * from that cache and those three references. Each class is read through up to three getters in
 * turn, and a later getter overwrites the fields an earlier one filled.
 */
#include "PluginFactory.h"

#include "TextConversion.h"

#include <algorithm>

namespace vst3host
{

using namespace Steinberg;

namespace
{

// A factory that claims more classes than this is broken; do not walk billions of indices.
constexpr int32 kMaxClasses = 4096;

} // namespace

PluginFactory::PluginFactory(ComPtr<IPluginFactory> factory) : m_factory(std::move(factory))
{
    // Either query may give an empty pointer; readClasses and setHostContext test each one before
    // use.
    m_factory2 = m_factory.query<IPluginFactory2>();
    m_factory3 = m_factory.query<IPluginFactory3>();
    readInfo();
    readClasses();
}

void PluginFactory::readInfo()
{
    PFactoryInfo info;
    // On any answer but kResultOk, m_info stays empty, so info() reports no description rather
    // than zeroed fields.
    if (m_factory->getFactoryInfo(&info) != kResultOk)
        return;
    m_info = FactoryDescription{fieldToString(info.vendor, sizeof info.vendor),
                                fieldToString(info.url, sizeof info.url),
                                fieldToString(info.email, sizeof info.email), info.flags};
}

void PluginFactory::readClasses()
{
    // A negative count becomes 0 and a count above kMaxClasses becomes 4096, so the loop below
    // runs at most 4096 times.
    const int32 count = std::clamp(m_factory->countClasses(), 0, kMaxClasses);
    for (int32 i = 0; i < count; ++i)
    {
        ClassDescription description;
        // The factory's own index is kept, so indices in m_classes can have gaps where a class
        // answered no getter.
        description.index = i;

        PClassInfo info;
        if (m_factory->getClassInfo(i, &info) == kResultOk)
        {
            description.hasClassInfo = true;
            description.cid = ClassId(info.cid);
            description.cardinality = info.cardinality;
            description.category = fieldToString(info.category, sizeof info.category);
            description.name = fieldToString(info.name, sizeof info.name);
        }

        // Runs after getClassInfo, so when both answer, these PClassInfo2 values replace the
        // fields read above.
        PClassInfo2 info2;
        if (m_factory2 && m_factory2->getClassInfo2(i, &info2) == kResultOk)
        {
            description.hasClassInfo2 = true;
            description.cid = ClassId(info2.cid);
            description.cardinality = info2.cardinality;
            description.category = fieldToString(info2.category, sizeof info2.category);
            description.name = fieldToString(info2.name, sizeof info2.name);
            description.classFlags = info2.classFlags;
            description.subCategories = fieldToString(info2.subCategories, sizeof info2.subCategories);
            description.vendor = fieldToString(info2.vendor, sizeof info2.vendor);
            description.version = fieldToString(info2.version, sizeof info2.version);
            description.sdkVersion = fieldToString(info2.sdkVersion, sizeof info2.sdkVersion);
        }

        PClassInfoW infoW;
        // Tried last, so the Unicode answer wins for every field it carries.
        if (m_factory3 && m_factory3->getClassInfoUnicode(i, &infoW) == kResultOk)
        {
            description.hasClassInfoUnicode = true;
            description.cid = ClassId(infoW.cid);
            description.cardinality = infoW.cardinality;
            description.category = fieldToString(infoW.category, sizeof infoW.category);
            // The UTF-16 fields are sized by element count constants, not by sizeof, which would
            // count bytes.
            description.name = utf16ToUtf8(infoW.name, PClassInfoW::kNameSize);
            description.classFlags = infoW.classFlags;
            description.subCategories = fieldToString(infoW.subCategories, sizeof infoW.subCategories);
            description.vendor = utf16ToUtf8(infoW.vendor, PClassInfoW::kVendorSize);
            description.version = utf16ToUtf8(infoW.version, PClassInfoW::kVersionSize);
            description.sdkVersion = utf16ToUtf8(infoW.sdkVersion, PClassInfoW::kVersionSize);
        }

        // A class that no getter answered is dropped rather than kept as an empty description.
        if (description.hasClassInfo || description.hasClassInfo2 || description.hasClassInfoUnicode)
            m_classes.push_back(std::move(description));
    }
}

std::optional<ClassDescription> PluginFactory::findClass(std::string_view nameOrCid) const
{
    // When the text does not parse as an id, only names can match; the first match in factory
    // order is returned.
    const auto cid = ClassId::fromString(nameOrCid);
    for (const auto& description : m_classes)
        if (description.name == nameOrCid || (cid && description.cid == *cid))
            return description;
    return std::nullopt;
}

std::optional<ClassDescription> PluginFactory::firstAudioEffect() const
{
    for (const auto& description : m_classes)
        if (description.isAudioEffect())
            return description;
    return std::nullopt;
}

tresult PluginFactory::setHostContext(FUnknown* context) const
{
    // Without IPluginFactory3 the context is never passed on.
    if (!m_factory3)
        return kNotImplemented;
    return m_factory3->setHostContext(context);
}

} // namespace vst3host
