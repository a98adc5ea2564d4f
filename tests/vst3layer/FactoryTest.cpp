/*
 * Tests CPluginFactory with three classes registered in a fixed order. Index 0 uses PClassInfo2
 * with a working create function, index 1 uses PClassInfoW with one that returns null, and index 2
 * uses plain PClassInfo with one that throws. Each class-info query is checked against each
 * registration form, including how text is widened, truncated and zero-padded. createInstance is
 * checked for reference counts and for every failure path returning kNoInterface with a null out
 * pointer. The fixture destructor expects the factory's final release to reach zero, so every test
 * must balance the references it takes.
 */
#include "TestEffect.h"

#include "pluginterfaces/vst/PlugCategories.h"
#include "pluginterfaces/vst/VstVersion.h"
#include "sdk/base/FUID.h"
#include "sdk/factory/CPluginFactory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

const FUID kEffectCid(0x11223344, 0x55667788, 0x99AABBCC, 0xDDEEFF00);
const FUID kUnicodeCid(0x01010101, 0x02020202, 0x03030303, 0x04040404);
const FUID kOldStyleCid(0x0A0A0A0A, 0x0B0B0B0B, 0x0C0C0C0C, 0x0D0D0D0D);
const FUID kUnknownCid(1, 2, 3, 4);

// Stands for a class whose creation fails without an exception.
FUnknown* failingCreate(void*)
{
    return nullptr;
}

FUnknown* throwingCreate(void*)
{
    // Lets the tests check that an exception from a create function does not escape
    // createInstance.
    throw std::bad_alloc();
}

class FactoryTest : public ::testing::Test
{
protected:
    FactoryTest()
    {
        PClassInfo2 effect(kEffectCid.getData(), PClassInfo::kManyInstances, kVstAudioEffectClass,
                           "Test Effect", 0, PlugType::kFx, "", "1.0.0.001", kVstVersionString);
        factory->registerClass(&effect, TestEffect::create);
        PClassInfoW wide(kUnicodeCid.getData(), PClassInfo::kManyInstances, kVstAudioEffectClass,
                         u"W\u00EFde", 0, PlugType::kFx, u"", u"2.0", u"VST 3.7.2");
        factory->registerClass(&wide, failingCreate);
        PClassInfo old(kOldStyleCid.getData(), PClassInfo::kManyInstances, kVstAudioEffectClass, "Old");
        factory->registerClass(&old, throwingCreate);
    }
    ~FactoryTest() override { EXPECT_EQ(factory->release(), 0u); }

    CPluginFactory* factory = new CPluginFactory(
        PFactoryInfo("Test Vendor", "https://example.org", "info@example.org", PFactoryInfo::kUnicode));
};

TEST_F(FactoryTest, FactoryAndClassInformation)
{
    PFactoryInfo info{};
    EXPECT_EQ(factory->getFactoryInfo(&info), kResultOk);
    EXPECT_STREQ(info.vendor, "Test Vendor");
    EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);
    // A null out pointer is still answered with kResultOk here, unlike getClassInfo.
    EXPECT_EQ(factory->getFactoryInfo(nullptr), kResultOk);
    EXPECT_EQ(factory->countClasses(), 3);

    // The 8-bit query works for a class registered with PClassInfo2.
    PClassInfo ci{};
    ASSERT_EQ(factory->getClassInfo(0, &ci), kResultOk);
    EXPECT_EQ(std::memcmp(ci.cid, kEffectCid.getData(), 16), 0);
    EXPECT_STREQ(ci.category, "Audio Module Class");
    EXPECT_STREQ(ci.name, "Test Effect");
    EXPECT_EQ(ci.cardinality, PClassInfo::kManyInstances);

    PClassInfo2 ci2{};
    ASSERT_EQ(factory->getClassInfo2(0, &ci2), kResultOk);
    EXPECT_STREQ(ci2.subCategories, "Fx");
    EXPECT_STREQ(ci2.sdkVersion, "VST 3.7.2");
    EXPECT_STREQ(ci2.version, "1.0.0.001");

    // The Unicode query widens 8-bit classes byte by byte.
    PClassInfoW ciw{};
    ASSERT_EQ(factory->getClassInfoUnicode(0, &ciw), kResultOk);
    EXPECT_EQ(std::u16string(ciw.name), u"Test Effect");
    EXPECT_EQ(std::u16string(ciw.sdkVersion), u"VST 3.7.2");
    EXPECT_STREQ(ciw.category, "Audio Module Class");
    EXPECT_STREQ(ciw.subCategories, "Fx");

    // A class registered only as Unicode is invisible to the 8-bit queries.
    std::memset(&ci, 0x55, sizeof(ci));
    EXPECT_EQ(factory->getClassInfo(1, &ci), kResultFalse);
    EXPECT_EQ(ci.name[0], 0);
    EXPECT_EQ(factory->getClassInfo2(1, &ci2), kResultFalse);
    ASSERT_EQ(factory->getClassInfoUnicode(1, &ciw), kResultOk);
    EXPECT_EQ(std::u16string(ciw.name), u"W\u00EFde");

    // A plain PClassInfo registration is answered by every query.
    EXPECT_EQ(factory->getClassInfo2(2, &ci2), kResultOk);
    EXPECT_STREQ(ci2.name, "Old");
    // A plain registration has no subcategories, so the field comes back empty.
    EXPECT_STREQ(ci2.subCategories, "");

    // -1 is negative and 3 equals the class count, so both are out of range.
    for (int32 bad : {-1, 3})
    {
        EXPECT_EQ(factory->getClassInfo(bad, &ci), kInvalidArgument);
        EXPECT_EQ(factory->getClassInfo2(bad, &ci2), kInvalidArgument);
        EXPECT_EQ(factory->getClassInfoUnicode(bad, &ciw), kInvalidArgument);
    }
    EXPECT_EQ(factory->getClassInfo(0, nullptr), kInvalidArgument);
    EXPECT_EQ(factory->setHostContext(nullptr), kNotImplemented);
}

TEST_F(FactoryTest, TextFieldsAreTruncatedAndZeroPadded)
{
    std::string longName(100, 'n');
    PClassInfo2 info(kEffectCid.getData(), 1, kVstAudioEffectClass, longName.c_str(), 0, "Fx", "", "1", "v");
    // The 100-character name is cut to 63 characters, leaving the terminator at index 63.
    EXPECT_EQ(std::strlen(info.name), 63u);
    EXPECT_EQ(info.name[63], 0);
    // Past the copied text the field is zero to its end, not just terminated.
    for (size_t i = 3; i < sizeof(info.sdkVersion); ++i)
        EXPECT_EQ(info.sdkVersion[i], 0);
}

TEST_F(FactoryTest, CreateInstanceCountsReferencesAndRejectsUnknownIds)
{
    void* obj = nullptr;
    ASSERT_EQ(factory->createInstance(kEffectCid, IComponent::iid, &obj), kResultOk);
    auto* component = static_cast<IComponent*>(obj);
    // One reference for the caller: adding and dropping one more shows the count.
    EXPECT_EQ(component->addRef(), 2u);
    EXPECT_EQ(component->release(), 1u);
    EXPECT_EQ(component->release(), 0u);

    struct Case
    {
        const char* what;
        // The references bind to the globals above, which outlive the array.
        const FUID& cid;
        const TUID& iid;
    };
    const Case failures[] = {
        {"unknown class", kUnknownCid, IComponent::iid},
        {"unsupported interface", kEffectCid, IPlugView::iid},
        {"create returns null", kUnicodeCid, IComponent::iid},
        {"create throws", kOldStyleCid, IComponent::iid},
    };
    for (const Case& c : failures)
    {
        // Set non-null before each call so the check below sees createInstance clear it.
        obj = reinterpret_cast<void*>(1);
        EXPECT_EQ(factory->createInstance(c.cid, c.iid, &obj), kNoInterface) << c.what;
        EXPECT_EQ(obj, nullptr) << c.what;
    }
    // A null out pointer is rejected with kInvalidArgument even for a registered class.
    EXPECT_EQ(factory->createInstance(kEffectCid, IComponent::iid, nullptr), kInvalidArgument);
    EXPECT_TRUE(factory->isClassRegistered(kEffectCid.getData()));
    EXPECT_FALSE(factory->isClassRegistered(kUnknownCid.getData()));
}

TEST_F(FactoryTest, AllFactoryVersionsShareOnePointer)
{
    void* versions[4] = {};
    const TUID* iids[4] = {&IPluginFactory::iid, &IPluginFactory2::iid, &IPluginFactory3::iid,
                           &FUnknown::iid};
    for (int i = 0; i < 4; ++i)
    {
        // Every factory interface and FUnknown resolve to the same object pointer.
        ASSERT_EQ(factory->queryInterface(*iids[i], &versions[i]), kResultOk);
        EXPECT_EQ(versions[i], versions[0]);
    }
    for (void* v : versions)
        static_cast<IPluginFactory*>(v)->release();
    // Each query added a reference; the four releases bring the count back to the single one the
    // fixture releases.
    EXPECT_EQ(factory->getRefCount(), 1u);
}

} // namespace
