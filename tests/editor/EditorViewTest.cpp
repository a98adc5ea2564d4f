// The VST 3 editor view in this process, on a private X server, hosted by our host library's
// frame and run loop: sizes, the update handlers it registers on the controller's parameters, and
// what is left behind after removed, after a host drops an attached view, and without a run loop.

#include "ControlId.h"
#include "pluginkernel/plugingui/ControlBinding.h"
#include "sdk/base/UpdateHandler.h"
#include "sdk/vst/Parameter.h"
#include "vst3/PluginEditor.h"
#include "vst3/VST3Plugin.h"
#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/controls/COnOffButton.h"

#include "ComPtr.h"
#include "HostWindow.h"
#include "PlugFrame.h"
#include "TestDisplay.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

namespace Steinberg
{
// Declared inside Steinberg so argument-dependent lookup finds it when gtest compares two ViewRect
// values; all four edges must match, so equal sizes at different offsets compare unequal.
inline bool operator==(const ViewRect& a, const ViewRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// gtest calls PrintTo for failure messages, printing the rectangle as (left, top, right, bottom).
inline void PrintTo(const ViewRect& r, std::ostream* os)
{
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
} // namespace Steinberg

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Steinberg::Vst::Quillon;

namespace
{

// The ids the test description binds that the controller has parameters for.
const std::set<ParamID> boundIds = {
    toId(controlID::m_dVolume),      toId(controlID::m_dGain), toId(controlID::m_uPowerOnOff),
    toId(controlID::SCALE_GUI_SIZE), toId(controlID::m_dTone), toId(controlID::m_dTrim),
    toId(controlID::m_uGuitarType),  toId(controlID::m_uView), toId(controlID::m_uOutputChannel)};

// Counts the entries in /proc/self/fd. The total includes the . and .. entries and the descriptor
// opendir itself holds, so only the difference between two calls means anything. If the directory
// cannot be opened the result is 0 every time, and comparisons pass trivially.
int openDescriptors()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd"))
    {
        while (readdir(dir))
            ++count;
        closedir(dir);
    }
    return count;
}

// A host frame without a run loop.
class BareFrame : public FObject, public IPlugFrame
{
public:
    // Accepts any size without acting on it, so resize requests succeed but nothing calls back
    // into the editor.
    tresult PLUGIN_API resizeView(IPlugView*, ViewRect*) override { return kResultOk; }
    // queryInterface answers IPlugFrame and then whatever FObject answers; this object exposes no
    // run-loop interface of its own, which the last test relies on.
    DEFINE_INTERFACES
    DEF_INTERFACE(IPlugFrame)
    END_DEFINE_INTERFACES(FObject)
    REFCOUNT_METHODS(FObject)
};

class EditorView : public ::testing::Test
{
protected:
    // Each test gets a fresh X parent window, an initialized plug-in with no host context, and a
    // host frame that records resize requests, event handlers and timers.
    void SetUp() override
    {
        window =
            std::make_unique<vst3host::HostWindow>(testsupport::TestDisplay::name(), 741, 700, "editor view");
        // The plug-in is held by a raw pointer whose single reference TearDown releases after
        // terminate().
        plugin = static_cast<VST3Plugin*>(static_cast<IAudioProcessor*>(VST3Plugin::createInstance(nullptr)));
        ASSERT_EQ(plugin->initialize(nullptr), kResultOk);
        // adopt takes over the reference that new creates instead of adding one, so the frame is
        // freed with the fixture.
        frame = vst3host::ComPtr<vst3host::PlugFrame>::adopt(new vst3host::PlugFrame);
    }
    void TearDown() override
    {
        plugin->terminate();
        plugin->release();
    }

    // Callers own the returned view and must release it; the cast assumes the "editor" view is a
    // PluginEditor.
    PluginEditor* createEditor() const
    {
        IPlugView* view = plugin->createView("editor");
        return static_cast<PluginEditor*>(view);
    }
    // For the X11EmbedWindowID platform type, the parent is the X window id carried in the pointer
    // value itself, not an address.
    void* parent() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(window->id())); }

    // Per parameter of the controller: (dependents, reference count).
    std::map<ParamID, std::pair<int32, uint32>> parameterRecords() const
    {
        // Pairs each parameter's dependent count in the global UpdateHandler with its reference
        // count. Taking this before and after a step shows whether the editor left a handler or a
        // reference behind on any parameter.
        std::map<ParamID, std::pair<int32, uint32>> records;
        for (int32 i = 0; i < plugin->getParameterCount(); ++i)
        {
            ParameterInfo info{};
            plugin->getParameterInfo(i, info);
            Parameter* p = plugin->getParameterObject(info.id);
            records[info.id] = {UpdateHandler::instance()->countDependents(p->unknownCast()),
                                p->getRefCount()};
        }
        return records;
    }

    std::unique_ptr<vst3host::HostWindow> window;
    VST3Plugin* plugin = nullptr;
    vst3host::ComPtr<vst3host::PlugFrame> frame;
};

TEST_F(EditorView, AnswersItsPlatformTypeOnly)
{
    PluginEditor* editor = createEditor();
    ASSERT_NE(editor, nullptr);
    // Only the exact X11 embed string is accepted; a longer string, a prefix, the empty string and
    // null all get kInvalidArgument. The null case is printed as "null" because streaming a null
    // char pointer is undefined.
    const std::pair<FIDString, tresult> cases[] = {
        {kPlatformTypeX11EmbedWindowID, kResultOk},
        {kPlatformTypeHWND, kInvalidArgument},
        {"X11EmbedWindowIDs", kInvalidArgument},
        {"X11", kInvalidArgument},
        {"", kInvalidArgument},
        {nullptr, kInvalidArgument},
    };
    for (const auto& [type, answer] : cases)
        EXPECT_EQ(editor->isPlatformTypeSupported(type), answer) << (type ? type : "null");
    editor->release();

    // createView answers only the name "editor"; null and near names yield no view.
    EXPECT_EQ(plugin->createView(nullptr), nullptr);
    EXPECT_EQ(plugin->createView("editor2"), nullptr);
}

TEST_F(EditorView, ProbeViewsOpenNothing)
{
    // Ten views that are only asked about their platform and then released must leave the
    // descriptor count and the X window tree as they were. Creating a view alone therefore opens
    // no file descriptor and no window.
    const int descriptors = openDescriptors();
    for (int i = 0; i < 10; ++i)
    {
        PluginEditor* probe = createEditor();
        EXPECT_EQ(probe->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultOk);
        probe->release();
    }
    EXPECT_EQ(openDescriptors(), descriptors);
    EXPECT_EQ(window->descendantCount(), 0);
}

TEST_F(EditorView, SizesItselfAndPinsWhateverTheHostProposes)
{
    PluginEditor* editor = createEditor();
    // Non-zero starting values, so the check proves that getSize overwrote every field.
    ViewRect size(1, 2, 3, 4);
    ASSERT_EQ(editor->getSize(&size), kResultOk);
    EXPECT_EQ(size, ViewRect(0, 0, 741, 700)) << "before attached: the size it will open at";
    // A null rect is rejected rather than written through.
    EXPECT_EQ(editor->getSize(nullptr), kInvalidArgument);
    // kResultFalse tells the host that the user may not drag the window to a new size; size
    // changes come only from the editor, as below.
    EXPECT_EQ(editor->canResize(), kResultFalse);

    editor->setFrame(frame.get());
    // On attach the editor asks the frame for its own size, so the last request must already be
    // 741 x 700, and one X child window exists under the parent.
    ASSERT_EQ(editor->attached(parent(), kPlatformTypeX11EmbedWindowID), kResultOk);
    editor->getSize(&size);
    EXPECT_EQ(size, ViewRect(0, 0, 741, 700));
    ASSERT_FALSE(frame->resizeRequests().empty());
    EXPECT_EQ(frame->resizeRequests().back().rect, ViewRect(0, 0, 741, 700));
    EXPECT_EQ(window->descendantCount(), 1);

    ViewRect proposed(10, 20, 5000, 5000);
    // The editor keeps the proposal's left and top but sets right and bottom to its own width and
    // height (not left plus width). It reports kResultFalse because the rect was changed.
    EXPECT_EQ(editor->checkSizeConstraint(&proposed), kResultFalse);
    EXPECT_EQ(proposed, ViewRect(10, 20, 741, 700));

    // Zoom "Large": the host is asked for the whole pixels, and its onSize (re-entered from inside
    // resizeView, as Ardour does) sets the frame to them.
    editor->scaleEditor(4);
    // The expected size is 741 x 700 times 1.25: 926.25 cut to 926 wide, 875 high.
    EXPECT_EQ(frame->resizeRequests().back().rect, ViewRect(0, 0, 926, 875));
    editor->getSize(&size);
    EXPECT_EQ(size, ViewRect(0, 0, 926, 875));
    double l = -1, t = -1, r = -1, b = -1;
    // The window frame rect, the view size and the VSTGUI frame's own size must all agree, which
    // shows that the host's onSize reached the frame.
    EXPECT_TRUE(editor->getWindowFrameRect(l, t, r, b));
    EXPECT_EQ(std::vector<double>({l, t, r, b}), std::vector<double>({0, 0, 926, 875}));
    const VSTGUI::CRect frameSize =
        static_cast<VSTGUI::VSTGUIEditorInterface*>(editor)->getFrame()->getViewSize();
    EXPECT_EQ(frameSize.getWidth(), 926);
    EXPECT_EQ(frameSize.getHeight(), 875);

    // Teardown order used throughout: removed() while the frame is still set, then clear the
    // frame, then release. Afterwards no X child window remains.
    editor->removed();
    editor->setFrame(nullptr);
    editor->release();
    EXPECT_EQ(window->descendantCount(), 0);
}

// A size asked for while the host is still inside resizeView (here the host changes "Scale GUI"
// as it resizes its window) reaches the host after that call, never nested in it, and the editor
// ends at the size asked for last.
TEST_F(EditorView, ASizeAskedForDuringTheHostsResizeFollowsItAndWins)
{
    PluginEditor* editor = createEditor();
    editor->setFrame(frame.get());
    ASSERT_EQ(editor->attached(parent(), kPlatformTypeX11EmbedWindowID), kResultOk);
    // depth counts nesting of the resize handler; deepest stays 1 only if no request arrives while
    // another is still being handled.
    int depth = 0;
    int deepest = 0;
    bool changed = false;
    frame->setResizeHandler(
        [&](const ViewRect&)
        {
            deepest = std::max(deepest, ++depth);
            // changed makes only the first resize change the size parameter; without it, every
            // resize would trigger another without end.
            if (!changed)
            {
                changed = true;
                plugin->setParamNormalized(toId(controlID::SCALE_GUI_SIZE), 1.0); // "Giant"
            }
            --depth;
        });
    plugin->setParamNormalized(toId(controlID::SCALE_GUI_SIZE), 0.8); // "Large"
    EXPECT_EQ(deepest, 1) << "resizeView was entered again from inside itself";
    const auto& requests = frame->resizeRequests();
    // At least two requests: 926 x 875 for Large, then 1111 x 1050 for Giant, which is 741 x 700
    // times 1.5 with 1111.5 cut to 1111.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[requests.size() - 2].rect, ViewRect(0, 0, 926, 875));
    EXPECT_EQ(requests.back().rect, ViewRect(0, 0, 1111, 1050));
    ViewRect size;
    editor->getSize(&size);
    EXPECT_EQ(size, ViewRect(0, 0, 1111, 1050));
    const VSTGUI::CRect frameSize =
        static_cast<VSTGUI::VSTGUIEditorInterface*>(editor)->getFrame()->getViewSize();
    EXPECT_EQ(frameSize.getWidth(), 1111);
    EXPECT_EQ(frameSize.getHeight(), 1050);

    // Clearing the handler before removed() keeps later resize calls from running a lambda that
    // captures this test's locals by reference.
    frame->setResizeHandler({});
    editor->removed();
    editor->setFrame(nullptr);
    editor->release();
}

TEST_F(EditorView, OneHandlerPerBoundParameterAndEverythingBackAfterRemoved)
{
    const auto before = parameterRecords();
    PluginEditor* editor = createEditor();
    editor->setFrame(frame.get());
    // Two rounds on one editor show that attach and remove can repeat, with each remove undoing
    // exactly one attach.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_EQ(editor->attached(parent(), kPlatformTypeX11EmbedWindowID), kResultOk);
        // One update handler per bound id, nine here.
        EXPECT_EQ(editor->updateHandlerCount(), boundIds.size());
        for (const auto& [id, record] : parameterRecords())
        {
            // The size parameter also carries the follower that resizes the open editor.
            const int held =
                (boundIds.count(id) > 0 ? 1 : 0) + (id == toId(controlID::SCALE_GUI_SIZE) ? 1 : 0);
            EXPECT_EQ(record.first, before.at(id).first + held) << id;
            EXPECT_EQ(record.second, before.at(id).second + held) << id;
        }
        // While open, the editor hands event handlers and timers to the host's run loop; after
        // removed() both lists must be empty again.
        EXPECT_FALSE(frame->eventHandlers().empty());
        EXPECT_FALSE(frame->timers().empty());

        EXPECT_EQ(editor->removed(), kResultOk);
        EXPECT_EQ(parameterRecords(), before);
        EXPECT_TRUE(frame->eventHandlers().empty()) << "nothing left with the host's run loop";
        EXPECT_TRUE(frame->timers().empty());
    }
    editor->setFrame(nullptr);
    editor->release();
}

TEST_F(EditorView, AHostChangeReachesTheBoundControlsThroughTheHandler)
{
    PluginEditor* editor = createEditor();
    editor->setFrame(frame.get());
    ASSERT_EQ(editor->attached(parent(), kPlatformTypeX11EmbedWindowID), kResultOk);
    const int32 gainId = toId(controlID::m_dGain);
    // The binding gathers the controls tagged with the gain id, and each of them must show the new
    // normalized value.
    VSTGUI::ControlBinding* gain = editor->findBinding(gainId);
    ASSERT_NE(gain, nullptr);

    plugin->setParamNormalized(gainId, 0.7);
    for (VSTGUI::CControl* knob : gain->getControls())
        EXPECT_FLOAT_EQ(knob->getValueNormalized(), 0.7f);

    // A control bound after opening (as on a page shown later) follows its parameter too.
    const int32 inputId = toId(controlID::m_uInputChannel);
    // Created with tag -1, so nothing binds it until setTag, which runs once it is already in the
    // open frame; the handler count then rises by one, to ten.
    auto* late = new VSTGUI::COnOffButton(VSTGUI::CRect(600, 600, 620, 620), editor, -1);
    static_cast<VSTGUI::VSTGUIEditorInterface*>(editor)->getFrame()->addView(late);
    late->setTag(inputId);
    EXPECT_EQ(editor->updateHandlerCount(), boundIds.size() + 1);
    plugin->setParamNormalized(inputId, 1.0 / 3.0);
    EXPECT_FLOAT_EQ(late->getValue(), 1.0f / 3.0f);

    editor->removed();
    editor->setFrame(nullptr);
    editor->release();
}

// release() alone, without removed(), must undo everything attached() set up: dependents and
// references, run-loop registrations and the X window.
TEST_F(EditorView, AViewDroppedWhileAttachedLeavesNothingBehind)
{
    const auto before = parameterRecords();
    PluginEditor* editor = createEditor();
    editor->setFrame(frame.get());
    ASSERT_EQ(editor->attached(parent(), kPlatformTypeX11EmbedWindowID), kResultOk);
    editor->release(); // no removed()

    EXPECT_EQ(parameterRecords(), before);
    EXPECT_TRUE(frame->eventHandlers().empty());
    EXPECT_TRUE(frame->timers().empty());
    EXPECT_EQ(window->descendantCount(), 0);
    // If a handler survived the release, this change would be delivered to a destroyed binding.
    plugin->setParamNormalized(toId(controlID::m_dGain), 0.3); // reaches no freed binding
}

TEST_F(EditorView, WithoutTheHostsRunLoopNothingOpens)
{
    PluginEditor* editor = createEditor();
    auto bare = vst3host::ComPtr<BareFrame>::adopt(new BareFrame);
    editor->setFrame(bare.get());
    // attached() still reports success, but without a run loop the editor stays closed, with no X
    // window and no update handlers; removed() then succeeds on the unopened view.
    EXPECT_EQ(editor->attached(parent(), kPlatformTypeX11EmbedWindowID), kResultOk);
    EXPECT_FALSE(editor->isOpen());
    EXPECT_EQ(editor->updateHandlerCount(), 0u);
    EXPECT_EQ(window->descendantCount(), 0);
    EXPECT_EQ(editor->removed(), kResultOk);

    editor->setFrame(nullptr);
    // With no frame at all the same holds: success is reported and nothing opens.
    EXPECT_EQ(editor->attached(parent(), kPlatformTypeX11EmbedWindowID), kResultOk) << "no frame at all";
    EXPECT_FALSE(editor->isOpen());
    editor->release();
}

} // namespace
