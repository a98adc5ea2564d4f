/*
 * Tests FObject's dependency notifications and reference counting. Recorder logs each update into
 * a vector the fixture shares between recorders, and it can remove another dependent while it is
 * being notified. Subject records the messages it gets in updateDone and can flag its own
 * destruction. The fixture makes sure the global UpdateHandler exists, because dependents are
 * registered only through it. It also removes both recorders from the subject before the members
 * are destroyed. Further tests cover interface queries, class-name checks and FCast.
 */
#include "sdk/base/UpdateHandler.h"
#include "sdk/vst/Parameter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Steinberg;

namespace
{

// Records the notifications it gets; can remove another dependent while being notified.
class Recorder : public FObject
{
public:
    explicit Recorder(std::string recorderName, std::vector<std::string>& sharedLog)
        : name(std::move(recorderName)), log(sharedLog)
    {
    }

    void PLUGIN_API update(FUnknown* changed, int32 message) override
    {
        // Each entry joins the recorder's name and the numeric message, so a test can compare the
        // exact delivery order across recorders.
        log.push_back(name + " " + std::to_string(message));
        lastChanged = changed;
        // Set only by the removal test; removeFrom must be set whenever removeOnUpdate is.
        if (removeOnUpdate)
            removeFrom->removeDependent(removeOnUpdate);
    }

    std::string name;
    std::vector<std::string>& log;
    FUnknown* lastChanged = nullptr;
    FObject* removeFrom = nullptr;
    IDependent* removeOnUpdate = nullptr;
};

// Counts updateDone calls and reports destruction.
class Subject : public FObject
{
public:
    // A null flag means nothing is told of the destruction.
    explicit Subject(bool* destroyedFlag = nullptr) : destroyed(destroyedFlag) {}
    ~Subject() override
    {
        if (destroyed)
            *destroyed = true;
    }
    void updateDone(int32 msg) override { done.push_back(msg); }
    OBJ_METHODS(Subject, FObject)

    std::vector<int32> done;
    bool* destroyed;
};

class FObjectTest : public ::testing::Test
{
protected:
    // The instance must exist here because addDependent is ignored without it, as the last fixture
    // test shows.
    FObjectTest() { UpdateHandler::instance(); }
    ~FObjectTest() override
    {
        // Runs before the members are destroyed, so the subject holds no pointers to the recorders
        // when they go away.
        for (Recorder* r : {&a, &b})
            subject.removeDependent(r);
    }

    // Declared before the recorders that keep a reference to it, so it is built first and
    // destroyed last.
    std::vector<std::string> log;
    Subject subject;
    Recorder a{"a", log};
    Recorder b{"b", log};
};

TEST_F(FObjectTest, DependentAddedTwiceIsNotifiedTwiceInOrder)
{
    subject.addDependent(&a);
    subject.addDependent(&b);
    subject.addDependent(&a);
    subject.changed();
    // Notification follows registration order, duplicates included; updateDone runs once per
    // changed call, not once per dependent.
    EXPECT_EQ(log, (std::vector<std::string>{"a 1", "b 1", "a 1"}));
    EXPECT_EQ(a.lastChanged, subject.unknownCast());
    EXPECT_EQ(subject.done, (std::vector<int32>{IDependent::kChanged}));

    // removeDependent drops every entry of that dependent.
    log.clear();
    subject.removeDependent(&a);
    subject.changed(IDependent::kWillChange);
    EXPECT_EQ(log, (std::vector<std::string>{"b 0"}));
}

TEST_F(FObjectTest, DependentRemovedDuringNotificationIsNotCalledAfterwards)
{
    subject.addDependent(&a);
    subject.addDependent(&b);
    a.removeFrom = &subject;
    a.removeOnUpdate = &b;
    subject.changed();
    // a removes b from the subject during its own update, and b is not reached in the same pass.
    EXPECT_EQ(log, (std::vector<std::string>{"a 1"}));
}

TEST_F(FObjectTest, TriggerResultDestroyedMessageAndDeferredUpdates)
{
    UpdateHandler* handler = UpdateHandler::instance();
    // With no dependents triggerUpdates reports kResultFalse, yet the kChanged entry checked in
    // done below comes from this call.
    EXPECT_EQ(handler->triggerUpdates(subject.unknownCast(), IDependent::kChanged), kResultFalse);
    subject.addDependent(&a);
    EXPECT_EQ(handler->triggerUpdates(subject.unknownCast(), IDependent::kDestroyed), kResultTrue);
    EXPECT_EQ(subject.done, (std::vector<int32>{IDependent::kChanged})); // none for kDestroyed

    log.clear();
    subject.deferUpdate();
    subject.deferUpdate(); // same message queued once
    EXPECT_TRUE(log.empty());
    handler->triggerDeferedUpdates();
    // The queued update is delivered once, with the default kChanged message, and only when the
    // deferred updates are triggered.
    EXPECT_EQ(log, (std::vector<std::string>{"a 1"}));
}

TEST_F(FObjectTest, WithoutUpdateHandlerChangedOnlyCallsUpdateDone)
{
    UpdateHandler::destroyInstance();
    subject.addDependent(&a); // silently ignored
    subject.changed();
    subject.deferUpdate(IDependent::kWillChange);
    EXPECT_TRUE(log.empty());
    // Without the handler, both changed and deferUpdate reach updateDone directly.
    EXPECT_EQ(subject.done, (std::vector<int32>{IDependent::kChanged, IDependent::kWillChange}));
    UpdateHandler::instance();
    subject.changed();
    EXPECT_TRUE(log.empty()); // the dependent was never registered
}

TEST(FObject, ReferenceCountingAndInterfaces)
{
    bool destroyed = false;
    auto* object = new Subject(&destroyed);
    EXPECT_EQ(object->getRefCount(), 1u);
    EXPECT_EQ(object->addRef(), 2u);

    void* unknown = reinterpret_cast<void*>(1);
    void* dependent = nullptr;
    ASSERT_EQ(object->queryInterface(FUnknown::iid, &unknown), kResultOk);
    ASSERT_EQ(object->queryInterface(IDependent::iid, &dependent), kResultOk);
    EXPECT_EQ(unknown, dependent);
    EXPECT_EQ(unknown, object->unknownCast());
    // Each successful query added a reference, taking the count from two to four.
    EXPECT_EQ(object->getRefCount(), 4u);

    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(object->queryInterface(IUpdateHandler::iid, &other), kNoInterface);
    // A failed query still writes null into the out pointer, which started non-null to make that
    // visible.
    EXPECT_EQ(other, nullptr);

    EXPECT_EQ(object->release(), 3u);
    object->release();
    object->release();
    EXPECT_FALSE(destroyed);
    // Only the fourth release, matching the four references, destroys the object.
    EXPECT_EQ(object->release(), 0u);
    EXPECT_TRUE(destroyed);
}

TEST(FObject, ClassNameQueriesAndCasts)
{
    Vst::Parameter parameter;
    EXPECT_STREQ(parameter.isA(), "Parameter");
    EXPECT_TRUE(parameter.isA("Parameter"));
    EXPECT_FALSE(parameter.isA("FObject"));
    EXPECT_TRUE(parameter.isTypeOf("FObject"));
    // With the second argument false, only the class itself is compared, not its bases.
    EXPECT_FALSE(parameter.isTypeOf("FObject", false));
    EXPECT_FALSE(parameter.isTypeOf("Subject"));

    EXPECT_EQ(FCast<Vst::Parameter>(parameter.unknownCast()), &parameter);
    EXPECT_EQ(FCast<Subject>(parameter.unknownCast()), nullptr);
    EXPECT_EQ(FCast<Subject>(static_cast<FUnknown*>(nullptr)), nullptr);
    EXPECT_EQ(parameter.getRefCount(), 1u); // the casts leave the count alone
}

} // namespace
