/*
 * Tests a controller built on EditControllerEx1. The fixture gives it one range parameter with id
 * 10, a program list with id 77 holding two programs, and a root unit that points at that list.
 * The fixture also takes an extra reference on a RecordingHandler, so the handler's count is two
 * whenever no controller holds it. Each test that installs the handler must leave it installed or
 * released so the destructor's check holds. The tests cover parameter conversion and lookup, edits
 * forwarded to the handler, unit and program queries, program-list change reports, the
 * initialize/terminate/connect lifecycle and text messages reaching receiveText.
 */
#include "RecordingHandler.h"
#include "TextMessage.h"

#include "pluginterfaces/vst/BusInfo.h"
#include "sdk/vst/EditControllerEx1.h"
#include "sdk/vst/RangeParameter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// A controller that remembers the texts it receives.
class TextController : public EditControllerEx1
{
public:
    // Records each text that notify passes here, in arrival order, so tests compare the whole
    // vector.
    tresult receiveText(const char8* text) override
    {
        received.push_back(text);
        return kResultOk;
    }
    std::vector<std::string> received;
};

class ControllerTest : public ::testing::Test
{
protected:
    ControllerTest()
    {
        // The plain range is 0 to 20 with default 5, so the default normalized value is 5 / 20 =
        // 0.25.
        controller->parameters_().addParameter(new RangeParameter(u"Gain", 10, u"dB", 0., 20., 5.));
        auto* list = new ProgramList(u"Presets", 77, kRootUnitId);
        list->addProgram(u"First");
        list->addProgram(u"Second");
        String128 author = u"Someone";
        // Only program 1 gets an Author attribute; program 0 is left without one so the failing
        // lookup can be tested.
        list->setProgramInfo(1, "Author", author);
        controller->addProgramList(list);
        controller->addUnit(new Unit(u"Root", kRootUnitId, kNoParentUnitId, 77));
        // The extra reference keeps the handler alive after the controller releases it, so the
        // destructor can still read its count.
        handler->addRef();
    }
    // terminate runs first so the controller drops its hold on the handler; the count of two then
    // equals the fixture's own two references, which the two releases below return.
    ~ControllerTest() override
    {
        controller->terminate();
        EXPECT_EQ(handler->getRefCount(), 2u); // the controller let go of the handler
        handler->release();
        handler->release();
        controller->release();
    }

    // Gives the fixture access to the protected parameter container.
    struct Controller : TextController
    {
        // parameters is protected in the controller base, so this accessor is how the fixture adds
        // a parameter before the queries run.
        ParameterContainer& parameters_() { return parameters; }
    };

    Controller* controller = new Controller();
    RecordingHandler* handler = new RecordingHandler();
};

TEST_F(ControllerTest, ParameterQueriesAnswerErrorsForBadIndicesAndUnknownIds)
{
    ParameterInfo info{};
    EXPECT_EQ(controller->getParameterCount(), 1);
    EXPECT_EQ(controller->getParameterInfo(0, info), kResultTrue);
    EXPECT_EQ(info.id, 10u);
    EXPECT_DOUBLE_EQ(info.defaultNormalizedValue, 0.25);
    // Index 1 equals the parameter count and -1 is negative; both are out of range and get
    // kResultFalse.
    EXPECT_EQ(controller->getParameterInfo(1, info), kResultFalse);
    EXPECT_EQ(controller->getParameterInfo(-1, info), kResultFalse);

    String128 text;
    EXPECT_EQ(controller->getParamStringByValue(10, 0.5, text), kResultTrue);
    // Normalized 0.5 maps to 0 + 0.5 × 20 = 10 plain, printed with four decimals.
    EXPECT_EQ(std::u16string(text), u"10.0000");
    ParamValue value = 0;
    TChar typed[] = u"15";
    EXPECT_EQ(controller->getParamValueByString(10, typed, value), kResultTrue);
    // The typed text 15 converts back as 15 / 20 = 0.75.
    EXPECT_DOUBLE_EQ(value, 0.75);
    EXPECT_DOUBLE_EQ(controller->normalizedParamToPlain(10, 0.5), 10.);
    EXPECT_DOUBLE_EQ(controller->plainParamToNormalized(10, 10.), 0.5);
    EXPECT_EQ(controller->setParamNormalized(10, 3.0), kResultTrue);
    // The value 3.0 is clamped into the normalized range, so reading it back gives 1.0.
    EXPECT_DOUBLE_EQ(controller->getParamNormalized(10), 1.0);

    // Unknown ids.
    EXPECT_EQ(controller->getParamStringByValue(99, 0.5, text), kResultFalse);
    EXPECT_EQ(controller->getParamValueByString(99, typed, value), kResultFalse);
    // For an id with no parameter, both conversions return the input value unchanged and
    // getParamNormalized returns 0.
    EXPECT_DOUBLE_EQ(controller->normalizedParamToPlain(99, 0.3), 0.3);
    EXPECT_DOUBLE_EQ(controller->plainParamToNormalized(99, 7.), 7.);
    EXPECT_DOUBLE_EQ(controller->getParamNormalized(99), 0.);
    EXPECT_EQ(controller->setParamNormalized(99, 0.3), kResultFalse);
    EXPECT_EQ(controller->getParameterObject(99), nullptr);

    EXPECT_EQ(controller->createView(nullptr), nullptr);
    EXPECT_EQ(controller->openHelp(0), kResultFalse);
    EXPECT_EQ(controller->setKnobMode(kLinearMode), kResultTrue);
    // getHostKnobMode is static, so the mode set through one controller is read without an
    // instance.
    EXPECT_EQ(EditController::getHostKnobMode(), kLinearMode);
    EXPECT_EQ(controller->setState(nullptr), kNotImplemented);
    EXPECT_EQ(controller->setComponentState(nullptr), kNotImplemented);
}

TEST_F(ControllerTest, EditsGoToTheComponentHandler)
{
    // Without a component handler the edit cannot be forwarded and fails; startGroupEdit also
    // needs the handler's second interface.
    EXPECT_EQ(controller->performEdit(10, 0.5), kResultFalse); // no handler yet
    EXPECT_EQ(controller->startGroupEdit(), kNotImplemented);

    EXPECT_EQ(controller->setComponentHandler(handler), kResultTrue);
    EXPECT_EQ(controller->setComponentHandler(handler), kResultTrue); // same handler again
    EXPECT_EQ(controller->beginEdit(10), kResultOk);
    EXPECT_EQ(controller->performEdit(10, 0.5), kResultOk);
    EXPECT_EQ(controller->endEdit(10), kResultOk);
    EXPECT_EQ(controller->startGroupEdit(), kResultOk);
    EXPECT_EQ(controller->setDirty(1), kResultOk);
    // The handler records calls in order, with the normalized value printed to six decimals.
    EXPECT_EQ(handler->calls, (std::vector<std::string>{"beginEdit 10", "performEdit 10 0.500000",
                                                        "endEdit 10", "startGroupEdit", "setDirty 1"}));

    // A host without IComponentHandler2.
    auto* simple = new RecordingHandler(false);
    EXPECT_EQ(controller->setComponentHandler(simple), kResultTrue);
    // Replacing the handler released the previous one, leaving only the fixture's two references.
    EXPECT_EQ(handler->getRefCount(), 2u);
    // finishGroupEdit needs the handler's second interface, which this handler does not offer.
    EXPECT_EQ(controller->finishGroupEdit(), kNotImplemented);
    EXPECT_EQ(controller->setComponentHandler(nullptr), kResultTrue);
    EXPECT_EQ(simple->getRefCount(), 1u);
    simple->release();
    // The handler is reinstalled so the fixture destructor's terminate releases it and the count
    // check still matches.
    controller->setComponentHandler(handler);
}

TEST_F(ControllerTest, UnitsAndProgramLists)
{
    UnitInfo unit{};
    EXPECT_EQ(controller->getUnitCount(), 1);
    EXPECT_EQ(controller->getUnitInfo(0, unit), kResultTrue);
    EXPECT_EQ(unit.parentUnitId, kNoParentUnitId);
    EXPECT_EQ(unit.programListId, 77);
    EXPECT_EQ(std::u16string(unit.name), u"Root");
    EXPECT_EQ(controller->getUnitInfo(1, unit), kResultFalse);
    EXPECT_EQ(controller->getUnitInfo(-1, unit), kResultFalse);

    ProgramListInfo listInfo{};
    EXPECT_EQ(controller->getProgramListCount(), 1);
    EXPECT_EQ(controller->getProgramListInfo(0, listInfo), kResultTrue);
    EXPECT_EQ(listInfo.id, 77);
    EXPECT_EQ(listInfo.programCount, 2);
    EXPECT_EQ(controller->getProgramListInfo(1, listInfo), kResultFalse);

    String128 name;
    EXPECT_EQ(controller->getProgramName(77, 1, name), kResultTrue);
    EXPECT_EQ(std::u16string(name), u"Second");
    EXPECT_EQ(controller->getProgramName(77, 2, name), kResultFalse);
    EXPECT_EQ(controller->getProgramName(77, -1, name), kResultFalse);
    EXPECT_EQ(controller->getProgramName(78, 0, name), kResultFalse);
    EXPECT_EQ(controller->getProgramInfo(77, 1, "Author", name), kResultTrue);
    EXPECT_EQ(std::u16string(name), u"Someone");
    EXPECT_EQ(controller->getProgramInfo(77, 0, "Author", name), kResultFalse);
    EXPECT_EQ(controller->hasProgramPitchNames(77, 0), kResultFalse);
    EXPECT_EQ(controller->getProgramPitchName(78, 0, 60, name), kResultFalse);

    EXPECT_EQ(controller->getSelectedUnit(), kRootUnitId);
    EXPECT_EQ(controller->selectUnit(3), kResultTrue);
    EXPECT_EQ(controller->getSelectedUnit(), 3);
    UnitID busUnit = 5;
    EXPECT_EQ(controller->getUnitByBus(kAudio, kInput, 0, 0, busUnit), kResultFalse);
    EXPECT_EQ(controller->setUnitProgramData(77, 0, nullptr), kResultFalse);
}

TEST_F(ControllerTest, ChangedProgramListIsReportedToTheUnitHandler)
{
    ProgramList* list = controller->getProgramList(77);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(controller->getProgramList(5), nullptr);

    list->changed(); // no handler: nothing to tell
    // With no handler the notification has nowhere to go and fails.
    EXPECT_EQ(controller->notifyProgramListChange(77), kResultFalse);

    controller->setComponentHandler(handler);
    list->changed(IDependent::kWillChange); // the message value does not matter
    EXPECT_EQ(controller->notifyProgramListChange(77, 1), kResultOk);
    // A change raised by the list itself reaches the handler with program index -1, while the
    // explicit call passes its program index 1 through.
    EXPECT_EQ(handler->calls,
              (std::vector<std::string>{"notifyProgramListChange 77 -1", "notifyProgramListChange 77 1"}));

    // After terminate the controller no longer listens to the (released) list.
    controller->terminate();
    // terminate also emptied the program lists, units and parameters the fixture set up; the
    // fixture destructor's second terminate then runs on this empty controller.
    EXPECT_EQ(controller->getProgramListCount(), 0);
    EXPECT_EQ(controller->getUnitCount(), 0);
    EXPECT_EQ(controller->getParameterCount(), 0);
}

TEST_F(ControllerTest, InitializeTwiceTerminateTwiceAndPeerConnection)
{
    auto* host = new TextController();
    EXPECT_EQ(controller->initialize(host->unknownCast()), kResultOk);
    // A second initialize is refused while the first context is still held, and the held context
    // stays the same.
    EXPECT_EQ(controller->initialize(host->unknownCast()), kResultFalse);
    EXPECT_EQ(controller->getHostContext(), host->unknownCast());

    auto* peer = new TextController();
    EXPECT_EQ(controller->connect(nullptr), kInvalidArgument);
    EXPECT_EQ(controller->connect(peer), kResultOk);
    // Connecting to the same peer again is refused, and disconnecting from an object that is not
    // the peer also fails.
    EXPECT_EQ(controller->connect(peer), kResultFalse);
    EXPECT_EQ(peer->connect(controller), kResultOk);
    EXPECT_EQ(controller->disconnect(host), kResultFalse);

    // terminate drops the context and tells the peer to disconnect from us.
    EXPECT_EQ(controller->terminate(), kResultOk);
    EXPECT_EQ(controller->terminate(), kResultOk);
    EXPECT_EQ(controller->getHostContext(), nullptr);
    EXPECT_EQ(controller->getPeer(), nullptr);
    EXPECT_EQ(peer->getPeer(), nullptr);
    // Counts back at one show that terminate released both the host context and the peer
    // reference.
    EXPECT_EQ(host->getRefCount(), 1u);
    EXPECT_EQ(peer->getRefCount(), 1u);
    EXPECT_EQ(controller->initialize(host->unknownCast()), kResultOk); // usable again after terminate
    controller->terminate();
    host->release();
    peer->release();
}

TEST_F(ControllerTest, TextMessagesReachReceiveText)
{
    struct Case
    {
        const char* id;
        std::u16string text;
        tresult result;
        const char* received;
    };
    // Each case gives the message id, its UTF-16 text, the expected notify result and the UTF-8
    // text receiveText should see, or null when receiveText must not be called; the second case
    // shows non-ASCII text arriving as UTF-8 bytes.
    const Case cases[] = {
        {"TextMessage", u"hello", kResultOk, "hello"},
        {"TextMessage", u"gr\u00FC\u00DF \U0001F3B8", kResultOk, "gr\xC3\xBC\xC3\x9F \xF0\x9F\x8E\xB8"},
        {"OtherMessage", u"ignored", kResultFalse, nullptr},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case so every check sees only what this message delivered.
        controller->received.clear();
        auto* message = new TextMessage(c.id, c.text);
        EXPECT_EQ(controller->notify(message), c.result) << c.id;
        if (c.received)
            EXPECT_EQ(controller->received, std::vector<std::string>{c.received});
        else
            EXPECT_TRUE(controller->received.empty());
        // The test created the message, so it releases it after notify returns.
        message->release();
    }
    EXPECT_EQ(controller->notify(nullptr), kInvalidArgument);
    // Without a connected peer there is no one to send the text to.
    EXPECT_EQ(controller->sendTextMessage("no peer"), kResultFalse);
}

} // namespace
