// The VST 3 side of the editor bridge on its own: edits going out, values coming back, and the
// registry of custom views the core talks to through stable proxies.

#include "RecordingCore.h"

#include "pluginkernel/ICustomView.h"
#include "pluginkernel/PluginParameter.h"
#include "sdk/vst/Parameter.h"
#include "vst3/GUIPluginConnector.h"
#include "vst3/VST3Plugin.h"

#include "ComPtr.h"
#include "ComponentHandler.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Quillon;

namespace
{

// unknownId names no parameter of the controller; the tests expect queries for it to read 0 and
// edits with it still to reach the host.
constexpr ParamID gainId = 4;   // volt/octave 0.01 .. 1
constexpr ParamID powerId = 50; // list SWITCH OFF, SWITCH ON
constexpr ParamID unknownId = 777;

// An initialized plug-in with a recording component handler, released (terminated) at the end.
struct Plugin
{
    // EXPECT rather than ASSERT records a failed set-up step without leaving the constructor
    // early, so the destructor still runs.
    Plugin()
    {
        plugin = static_cast<VST3Plugin*>(static_cast<IAudioProcessor*>(VST3Plugin::createInstance(nullptr)));
        EXPECT_EQ(plugin->initialize(nullptr), kResultOk);
        handler = vst3host::ComPtr<vst3host::ComponentHandler>::adopt(new vst3host::ComponentHandler);
        EXPECT_EQ(plugin->setComponentHandler(handler.get()), kResultTrue);
    }
    // The handler is detached before terminate, and release then drops the reference
    // createInstance handed out.
    ~Plugin()
    {
        plugin->setComponentHandler(nullptr);
        plugin->terminate();
        plugin->release();
    }
    // The connector is dereferenced unchecked, so this is only valid between initialize and
    // terminate; the last test shows terminate makes it null.
    IGUIPluginConnector& connector() const { return *plugin->getGuiConnector(); }

    VST3Plugin* plugin = nullptr;
    vst3host::ComPtr<vst3host::ComponentHandler> handler;
};

// Counts the change notifications of one parameter object.
class ChangeCounter : public FObject
{
public:
    // Only kChanged messages are counted, so other notifications on the same parameter leave
    // changes alone.
    void PLUGIN_API update(FUnknown*, int32 message) override
    {
        if (message == kChanged)
            ++changes;
    }
    int changes = 0;
};

class FakeView : public ICustomView
{
public:
    void refreshView() override { ++refreshes; }
    int refreshes = 0;
};

// Two identical edits must give two performEdit calls to the host but only one change notification
// to the parameter's dependents.
TEST(GUIPluginConnector, AnEditReachesCoreParameterAndHostAsPerformEditOnly)
{
    Plugin p;
    Parameter* gain = p.plugin->getParameterObject(gainId);
    ASSERT_NE(gain, nullptr);
    ChangeCounter counter;
    gain->addDependent(&counter);

    // The plain argument is derived from 0.3 by the gain object's own toPlain, so the plain and
    // normalized arguments describe the same value.
    p.connector().guiParameterEdited(gainId, gain->toPlain(0.3), 0.3);
    p.connector().guiParameterEdited(gainId, gain->toPlain(0.3), 0.3); // the same value again

    EXPECT_DOUBLE_EQ(p.plugin->getParamNormalized(gainId), 0.3);
    EXPECT_FLOAT_EQ(p.plugin->getCore()->findParameter(gainId)->value,
                    static_cast<float>(gain->toPlain(0.3)));
    EXPECT_EQ(counter.changes, 1) << "an unchanged value notifies no dependent";

    // calls() without a kind counts every kind of call, which is what shows that nothing besides
    // performEdit went out.
    const auto calls = p.handler->calls();
    ASSERT_EQ(calls.size(), 2u) << "the host hears performEdit for every edit, nothing else";
    for (const auto& call : calls)
    {
        EXPECT_EQ(call.kind, vst3host::ComponentHandler::CallKind::PerformEdit);
        EXPECT_EQ(call.id, gainId);
        EXPECT_DOUBLE_EQ(call.value, 0.3);
    }

    // The unknown id carries plain 0.0 and normalized 0.5; the count of 3 is the two gain edits
    // plus this one.
    p.connector().guiParameterEdited(unknownId, 0.0, 0.5);
    EXPECT_EQ(p.handler->calls(vst3host::ComponentHandler::CallKind::PerformEdit).size(), 3u)
        << "an id the controller does not know still reaches the host";
    // The counter is a local destroyed before p, so it must leave the parameter's dependents
    // before the parameter outlives it.
    gain->removeDependent(&counter);
}

TEST(GUIPluginConnector, ValueQueriesReadTheControllersOwnParameterObjects)
{
    Plugin p;
    p.plugin->setParamNormalized(gainId, 0.25);
    p.plugin->setParamNormalized(powerId, 1.0);
    const Parameter* gain = p.plugin->getParameterObject(gainId);

    struct Case
    {
        ParamID id;
        double normalized;
        double actual;
    };
    // A two-entry list at normalized 1.0 is the second entry, so its actual value is index 1; the
    // unknown id reads 0 both ways.
    const Case cases[] = {
        {gainId, 0.25, gain->toPlain(0.25)}, // the tapered object's own plain value
        {powerId, 1.0, 1.0},                 // a list: the entry index
        {unknownId, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        // Labels any failure in this iteration with the id being checked.
        SCOPED_TRACE(c.id);
        EXPECT_DOUBLE_EQ(p.connector().getParameterNormalized(static_cast<int32_t>(c.id)), c.normalized);
        EXPECT_DOUBLE_EQ(p.connector().getParameterActual(static_cast<int32_t>(c.id)), c.actual);
    }
    EXPECT_FALSE(p.connector().interceptControlChange(static_cast<int32_t>(gainId), 0.5f));
}

// Message order is the test's timeline: 0 and 1 are the two Wave registrations, 2 the
// sub-controller, 3 the closing, 4 and 5 the re-add and removal.
TEST(GUIPluginConnector, CustomViewsReachTheCoreThroughProxiesThatOutliveThem)
{
    RecordingCore core;
    GUIPluginConnector connector(&core, nullptr);
    FakeView first;
    FakeView second;

    EXPECT_TRUE(connector.addCustomView("Wave", &first));
    EXPECT_TRUE(connector.addCustomView("Wave", &second));
    ASSERT_EQ(core.messages.size(), 2u);
    EXPECT_EQ(core.messages[0].code, msgCustomViewAdded);
    EXPECT_EQ(core.messages[0].inText, "Wave");
    EXPECT_EQ(core.messages[0].inData, core.messages[1].inData) << "one proxy per name";
    auto* proxy = static_cast<ICustomView*>(core.messages[0].inData);

    proxy->refreshView();
    EXPECT_EQ(first.refreshes, 0);
    EXPECT_EQ(second.refreshes, 1) << "the proxy wraps the view registered last";

    // Wave now wraps the second view, so removing the first fails and sends the core nothing; the
    // count stays at 2.
    EXPECT_FALSE(connector.removeCustomView(&first)) << "no longer registered";
    EXPECT_EQ(core.messages.size(), 2u);

    EXPECT_TRUE(connector.addSubController("Link", &first));
    EXPECT_TRUE(connector.guiClosing());
    ASSERT_EQ(core.messages.size(), 4u);
    EXPECT_EQ(core.messages[2].code, msgSubControllerAdded);
    EXPECT_EQ(core.messages[3].code, msgGuiClosing);
    // Both proxies are detached by the closing, so these two refreshes add nothing to the single
    // refresh counted earlier.
    proxy->refreshView();
    static_cast<ICustomView*>(core.messages[2].inData)->refreshView();
    EXPECT_EQ(first.refreshes + second.refreshes, 1) << "closing detaches every proxy";

    EXPECT_TRUE(connector.addCustomView("Wave", &first));
    EXPECT_TRUE(connector.removeCustomView(&first));
    ASSERT_EQ(core.messages.size(), 6u);
    EXPECT_EQ(core.messages[5].code, msgCustomViewRemoved);
    // The removal carries the same proxy pointer as before the closing, so the proxy for a name
    // survives guiClosing and is reused when the name is registered again.
    EXPECT_EQ(core.messages[5].inData, proxy);
    EXPECT_EQ(core.messages[5].inText, "");
}

// With a null core every call that needs an answer returns false or 0, yet the view is still kept;
// that is why only the second removal finds it no longer registered.
TEST(GUIPluginConnector, WithoutACoreNothingIsAnsweredButViewsStillRegister)
{
    GUIPluginConnector connector(nullptr, nullptr);
    FakeView view;
    EXPECT_FALSE(connector.addCustomView("Wave", &view));
    EXPECT_FALSE(connector.guiOpened());
    EXPECT_FALSE(connector.guiTimerTick());
    EXPECT_FALSE(connector.guiClosing());
    EXPECT_FALSE(connector.removeCustomView(&view)) << "registered, but there is no core to answer";
    EXPECT_FALSE(connector.removeCustomView(&view));
    EXPECT_EQ(connector.getParameterNormalized(0), 0.0);
    connector.guiParameterEdited(0, 1.0, 1.0); // nothing to reach, nothing to break
}

// p's destructor later calls terminate a third time, so that path runs too.
TEST(GUIPluginConnector, TheControllerMakesItOnceAndDropsItOnceWhateverTheHostRepeats)
{
    Plugin p;
    GUIPluginConnector* connector = p.plugin->getGuiConnector();
    ASSERT_NE(connector, nullptr);
    p.plugin->initialize(nullptr); // a host repeating initialize keeps the first set-up
    EXPECT_EQ(p.plugin->getGuiConnector(), connector);
    p.plugin->terminate();
    EXPECT_EQ(p.plugin->getGuiConnector(), nullptr);
    p.plugin->terminate();
    EXPECT_EQ(p.plugin->createView("editor"), nullptr) << "no editor without a core";
}

} // namespace
