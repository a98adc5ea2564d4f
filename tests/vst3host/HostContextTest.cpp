/*
 * Tests the host-side context objects. HostApplication names itself, makes messages and attribute
 * lists on request, and reports which plug-in interfaces it uses. ComponentHandler shares one
 * identity and reference count across its interfaces, and it records calls in order.
 * HostAttributeList stores typed values and checks its arguments. The make helper runs
 * createInstance, checks the expected result, and on success adopts the reference it returned.
 */
#include "ComPtr.h"
#include "ComponentHandler.h"
#include "HostApplication.h"
#include "HostAttributeList.h"

#include "pluginterfaces/base/IPluginBase.h"
#include "pluginterfaces/vst/IAttributeList.h"
#include "pluginterfaces/vst/IAudioProcessor.h"
#include "pluginterfaces/vst/IMessage.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vst3host
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

class HostContextTest : public ::testing::Test
{
protected:
    ComPtr<HostApplication> host = ComPtr<HostApplication>::adopt(new HostApplication);

    template <class I> ComPtr<I> make(const TUID cid, const TUID iid, tresult expected = kResultOk)
    {
        // A non-null sentinel means a refused request must visibly clear the output.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(host->createInstance(const_cast<int8*>(cid), const_cast<int8*>(iid), &object), expected);
        if (expected != kResultOk)
        {
            EXPECT_EQ(object, nullptr);
            return {};
        }
        // createInstance already counted the reference, so adopt takes it without another addRef.
        return ComPtr<I>::adopt(static_cast<I*>(object));
    }
};

TEST_F(HostContextTest, NamesItself)
{
    String128 name;
    // Filling with 0xFF means the comparison only passes if getName writes its own terminator.
    std::memset(name, 0xFF, sizeof name);
    ASSERT_EQ(host->getName(name), kResultOk);
    EXPECT_EQ(std::u16string(name), u"vst3host");
    EXPECT_EQ(host->getName(nullptr), kInvalidArgument);
}

TEST_F(HostContextTest, MakesMessagesWithWorkingAttributes)
{
    auto message = make<IMessage>(IMessage::iid, IMessage::iid);
    ASSERT_TRUE(message);
    // A new message has no ID until setMessageID.
    EXPECT_EQ(message->getMessageID(), nullptr);
    message->setMessageID("TextMessage");
    EXPECT_STREQ(message->getMessageID(), "TextMessage");

    IAttributeList* attributes = message->getAttributes();
    ASSERT_NE(attributes, nullptr);
    EXPECT_EQ(message->getAttributes(), attributes) << "one list per message, lent out";
    ASSERT_EQ(attributes->setString("Text", u"hello"), kResultOk);
    TChar text[16];
    // The size is in bytes, so sizeof text allows 16 TChars.
    ASSERT_EQ(attributes->getString("Text", text, sizeof text), kResultOk);
    EXPECT_EQ(std::u16string(text), u"hello");
    // Counts only messages made through createInstance; this test makes one.
    EXPECT_EQ(host->messagesCreated(), 1);
}

TEST_F(HostContextTest, MakesAttributeListsAndRefusesOtherRequests)
{
    EXPECT_TRUE(make<IAttributeList>(IAttributeList::iid, IAttributeList::iid));
    // The class and the interface must both match: asking for a message as FUnknown, a mismatched
    // class, and an unknown class are all refused.
    make<IMessage>(IMessage::iid, FUnknown::iid, kResultFalse);
    make<IMessage>(IAttributeList::iid, IMessage::iid, kResultFalse);
    make<IPluginBase>(IPluginBase::iid, IPluginBase::iid, kResultFalse);
    // A null output pointer is an invalid argument, not a refusal.
    EXPECT_EQ(
        host->createInstance(const_cast<int8*>(IMessage::iid), const_cast<int8*>(IMessage::iid), nullptr),
        kInvalidArgument);
}

TEST_F(HostContextTest, ReportsThePlugInInterfacesItUses)
{
    EXPECT_EQ(host->isPlugInterfaceSupported(IAudioProcessor::iid), kResultTrue);
    EXPECT_EQ(host->isPlugInterfaceSupported(IPluginBase::iid), kResultFalse);
}

TEST_F(HostContextTest, EveryInterfaceSharesOneIdentityAndCount)
{
    auto handler = ComPtr<ComponentHandler>::adopt(new ComponentHandler);
    void* unknown1 = nullptr;
    void* unknown2 = nullptr;
    void* unitHandler = nullptr;
    ASSERT_EQ(handler->queryInterface(IUnitHandler::iid, &unitHandler), kResultOk);
    ASSERT_EQ(static_cast<IUnitHandler*>(unitHandler)->queryInterface(FUnknown::iid, &unknown1), kResultOk);
    ASSERT_EQ(handler->queryInterface(FUnknown::iid, &unknown2), kResultOk);
    EXPECT_EQ(unknown1, unknown2);
    EXPECT_EQ(unitHandler, static_cast<IUnitHandler*>(handler.get()));
    // The fixture's ComPtr holds 1 reference and each of the three queries adds 1, making 4; equal
    // FUnknown pointers show one identity whichever interface was asked.
    EXPECT_EQ(handler->referenceCount(), 4u);
    static_cast<FUnknown*>(unknown1)->release();
    static_cast<FUnknown*>(unknown2)->release();
    static_cast<IUnitHandler*>(unitHandler)->release();
    EXPECT_EQ(handler->referenceCount(), 1u);
}

// ---- Attribute list ------------------------------------------------------------------------------

class AttributeListTest : public ::testing::Test
{
protected:
    ComPtr<HostAttributeList> list = ComPtr<HostAttributeList>::adopt(new HostAttributeList);
};

TEST_F(AttributeListTest, StoresEachTypeUnderItsId)
{
    ASSERT_EQ(list->setInt("i", -42), kResultOk);
    ASSERT_EQ(list->setFloat("f", 0.25), kResultOk);
    const std::uint8_t blob[] = {1, 2, 3};
    ASSERT_EQ(list->setBinary("b", blob, sizeof blob), kResultOk);

    int64 i = 0;
    double f = 0;
    const void* data = nullptr;
    uint32 size = 0;
    ASSERT_EQ(list->getInt("i", i), kResultOk);
    ASSERT_EQ(list->getFloat("f", f), kResultOk);
    ASSERT_EQ(list->getBinary("b", data, size), kResultOk);
    EXPECT_EQ(i, -42);
    EXPECT_EQ(f, 0.25);
    ASSERT_EQ(size, 3u);
    EXPECT_EQ(std::memcmp(data, blob, 3), 0);

    // Setting an existing ID again overwrites it.
    ASSERT_EQ(list->setInt("i", 7), kResultOk) << "replaces";
    ASSERT_EQ(list->getInt("i", i), kResultOk);
    EXPECT_EQ(i, 7);
}

TEST_F(AttributeListTest, MissingIdsWrongTypesAndNullsAreRefused)
{
    ASSERT_EQ(list->setInt("i", 1), kResultOk);
    double f = 0;
    int64 i = 0;
    // A value of the wrong type is refused like a missing ID; null IDs or data give
    // kInvalidArgument instead.
    EXPECT_EQ(list->getFloat("i", f), kResultFalse);
    EXPECT_EQ(list->getInt("nothing", i), kResultFalse);
    EXPECT_EQ(list->getInt(nullptr, i), kInvalidArgument);
    EXPECT_EQ(list->setString("s", nullptr), kInvalidArgument);
    EXPECT_EQ(list->setBinary("b", nullptr, 4), kInvalidArgument);
}

TEST_F(AttributeListTest, StringsAreCutToTheBufferAndAlwaysTerminated)
{
    ASSERT_EQ(list->setString("s", u"abcdef"), kResultOk);
    TChar small[4];
    std::memset(small, 0xFF, sizeof small);
    // sizeof small is 8 bytes, or 4 TChars, so three characters fit plus the terminator.
    ASSERT_EQ(list->getString("s", small, sizeof small), kResultOk);
    EXPECT_EQ(std::u16string(small), u"abc");
    // One byte cannot hold even one TChar.
    EXPECT_EQ(list->getString("s", small, 1), kInvalidArgument) << "no room even for the terminator";
}

// ---- Component handler ---------------------------------------------------------------------------

TEST(ComponentHandler, RecordsEveryCallInOrderAndForwardsEdits)
{
    auto handler = ComPtr<ComponentHandler>::adopt(new ComponentHandler);
    std::vector<std::pair<ParamID, ParamValue>> heard;
    // The listener hears only performEdit; begin, end and other calls are only recorded.
    handler->setEditListener([&](ParamID id, ParamValue v) { heard.emplace_back(id, v); });

    EXPECT_EQ(handler->beginEdit(3), kResultOk);
    EXPECT_EQ(handler->performEdit(3, 0.5), kResultOk);
    EXPECT_EQ(handler->endEdit(3), kResultOk);
    EXPECT_EQ(handler->restartComponent(kLatencyChanged | kParamValuesChanged), kResultOk);
    EXPECT_EQ(handler->notifyProgramListChange(7, -1), kResultOk);
    // Unsupported, yet still recorded with its text.
    EXPECT_EQ(handler->requestOpenEditor("editor"), kNotImplemented);

    using K = ComponentHandler::CallKind;
    const auto calls = handler->calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, K::BeginEdit);
    EXPECT_EQ(calls[1].kind, K::PerformEdit);
    EXPECT_EQ(calls[1].value, 0.5);
    EXPECT_EQ(calls[2].kind, K::EndEdit);
    EXPECT_EQ(calls[3].flags, kLatencyChanged | kParamValuesChanged);
    // notifyProgramListChange stores its list ID in flags and its program index in programIndex.
    EXPECT_EQ(calls[4].flags, 7);
    EXPECT_EQ(calls[4].programIndex, -1);
    EXPECT_EQ(calls[5].text, "editor");
    // calls(kind) filters the record; clearCalls empties it.
    EXPECT_EQ(handler->calls(K::PerformEdit).size(), 1u);
    EXPECT_EQ(heard, (std::vector<std::pair<ParamID, ParamValue>>{{3, 0.5}}));

    handler->clearCalls();
    EXPECT_TRUE(handler->calls().empty());
}

} // namespace
} // namespace vst3host
