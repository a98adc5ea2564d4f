// The host side of Linux editor hosting, on a private X server: the top-level window, the run
// loop that serves a plug-in's descriptors and timers, resize requests, input through XTest, and
// the private Xvfb itself.

#include "EditorSession.h"
#include "EmbeddedTestView.h"
#include "HostError.h"
#include "HostWindow.h"
#include "X11Input.h"
#include "XvfbServer.h"

#include "TestDisplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <signal.h>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace vst3host
{
namespace
{

using namespace Steinberg;
using namespace std::chrono_literals;

class EditorHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test shares the test display and gets a fresh view; adopt takes over the reference
        // that new created.
        display = testsupport::TestDisplay::name();
        view = ComPtr<EmbeddedTestView>::adopt(new EmbeddedTestView);
    }

    std::unique_ptr<EditorSession> open()
    {
        // The session wraps the view in a PluginView and opens it in a host window on the test
        // display.
        return std::make_unique<EditorSession>(std::make_unique<PluginView>(ComPtr<IPlugView>(view), nullptr),
                                               display, "test editor");
    }

    /** What a window manager does: resize or close a client's window from outside. */
    void fromWindowManager(const std::function<void(xcb_connection_t*)>& action)
    {
        // A second X connection stands in for the window manager, an outside client of the same
        // server.
        xcb_connection_t* wm = xcb_connect(display.c_str(), nullptr);
        action(wm);
        xcb_flush(wm);
        // The round trip after the flush makes the server handle the requests before the
        // connection closes, so the session sees their effects.
        std::free(xcb_get_input_focus_reply(wm, xcb_get_input_focus(wm), nullptr));
        xcb_disconnect(wm);
    }

    std::string display;
    ComPtr<EmbeddedTestView> view;
};

TEST_F(EditorHostTest, OpensInArdoursOrderServesTheRunLoopAndClosesWithoutTrace)
{
    auto session = open();
    // The expected order: platform check, frame set, size asked, resizability asked, attach, then
    // size asked again once attached.
    EXPECT_EQ(view->log, (std::vector<std::string>{"supported:X11EmbedWindowID", "setFrame", "getSize",
                                                   "canResize", "attached:X11EmbedWindowID", "getSize"}));
    // The window takes the 200 x 100 that the view reports.
    EXPECT_EQ(session->window().width(), 200);
    EXPECT_EQ(session->window().height(), 100);
    // The view registers one descriptor handler and one timer through the frame's run loop.
    EXPECT_EQ(session->frame().eventHandlers().size(), 1u);
    EXPECT_EQ(session->frame().timers().size(), 1u);

    // runUntil serves the run loop until the predicate holds, returning false if 10 s pass first.
    EXPECT_TRUE(session->runUntil([&] { return view->timerCalls >= 3; }, 10s)) << "the 30 ms timer runs";
    const WindowImage image = session->window().capture();
    ASSERT_EQ(image.width, 200);
    // The host window is captured, so the view's colour at (5, 5) shows its window is embedded
    // inside the host's.
    EXPECT_EQ(image.at(5, 5), EmbeddedTestView::kColour) << "the editor's window is inside the host's";
    EXPECT_EQ(session->window().descendantCount(), 1);

    // Closing the view removes its window and unregisters its handler and timer.
    session->view().close();
    EXPECT_EQ(session->window().descendantCount(), 0) << "the editor's window went with removed()";
    EXPECT_TRUE(session->frame().eventHandlers().empty());
    EXPECT_TRUE(session->frame().timers().empty());
    session.reset();
    EXPECT_EQ(view->log.back(), "setFrame:null");
    // The count of 1 is the test's own reference, so no reference is left over.
    EXPECT_EQ(view->referenceCount(), 1u) << "the host released the view and the view the run loop";
}

TEST_F(EditorHostTest, AClickThroughTheServerReachesThePlugInsWindow)
{
    auto session = open();
    X11Input input(display);
    // Clicks are at coordinates inside the host window; the default is button 1, and the last
    // argument picks button 3.
    input.click(session->window().id(), 50, 40);
    input.click(session->window().id(), 120, 70, 3);
    ASSERT_TRUE(session->runUntil([&] { return view->presses.size() == 2; }, 10s));
    EXPECT_EQ(view->presses[0].button, 1);
    EXPECT_EQ(view->presses[0].x, 50);
    EXPECT_EQ(view->presses[0].y, 40);
    EXPECT_EQ(view->presses[1].button, 3);
    EXPECT_EQ(view->presses[1].x, 120);
}

TEST_F(EditorHostTest, TheWindowFollowsTheEditorsResizeRequests)
{
    auto session = open();
    // The view asks the frame to resize, and the frame answers synchronously with onSize.
    EXPECT_EQ(view->requestResize(320, 240), kResultTrue);
    ASSERT_EQ(view->sizes.size(), 1u);
    EXPECT_TRUE(view->onSizeInsideResizeView) << "onSize comes from inside resizeView, as in Ardour";
    // Processing events lets the new window size take effect before the capture.
    session->window().processEvents(true);
    const WindowImage image = session->window().capture();
    EXPECT_EQ(image.width, 320);
    EXPECT_EQ(image.height, 240);
    EXPECT_EQ(image.at(300, 220), EmbeddedTestView::kColour) << "the editor grew with it";
    EXPECT_EQ(session->frame().resizeRequests().size(), 1u);
}

struct UserResizeCase
{
    const char* name;
    bool resizable;
    int width;
    // Sizes passed to the view's onSize, in order.
    std::vector<int> onSizeWidths; ///< what the view hears
    int windowWidth;               ///< where the window ends up
};

void PrintTo(const UserResizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class UserResize : public EditorHostTest, public ::testing::WithParamInterface<UserResizeCase>
{
};

// The window manager sets a new width with height 150. A resizable view hears the size after its
// constraint: 60 rises to 100 and the window follows. A fixed-size view hears nothing, and the
// window keeps the 400 the window manager gave it.
TEST_P(UserResize, GoesThroughTheViewsConstraintOnlyWhenItCanResize)
{
    const UserResizeCase& c = GetParam();
    view->resizable = c.resizable;
    auto session = open();
    const std::uint32_t window = session->window().id();
    fromWindowManager(
        [&](xcb_connection_t* wm)
        {
            const std::uint32_t size[] = {static_cast<std::uint32_t>(c.width), 150};
            xcb_configure_window(wm, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
        });
    // The session needs time in its loop to see the window manager's configure request.
    session->runFor(100ms);
    session->window().processEvents(true);
    std::vector<int> widths;
    for (const auto& size : view->sizes)
        widths.push_back(size.getWidth());
    EXPECT_EQ(widths, c.onSizeWidths);
    EXPECT_EQ(session->window().capture().width, c.windowWidth);
}

INSTANTIATE_TEST_SUITE_P(Cases, UserResize,
                         ::testing::Values(UserResizeCase{"Resizable", true, 400, {400}, 400},
                                           UserResizeCase{"BelowTheMinimum", true, 60, {100}, 100},
                                           UserResizeCase{"FixedSize", false, 400, {}, 400}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(EditorHostTest, TheWindowManagersCloseButtonEndsTheSession)
{
    auto session = open();
    const std::uint32_t window = session->window().id();
    fromWindowManager(
        [&](xcb_connection_t* wm)
        {
            auto atom = [&](const char* name)
            {
                auto* answer = xcb_intern_atom_reply(
                    wm, xcb_intern_atom(wm, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
                const xcb_atom_t result = answer->atom;
                std::free(answer);
                return result;
            };
            // The client message a window manager sends for its close button; the two atoms are
            // looked up by name on the server.
            xcb_client_message_event_t message{};
            message.response_type = XCB_CLIENT_MESSAGE;
            message.format = 32;
            message.window = window;
            message.type = atom("WM_PROTOCOLS");
            message.data.data32[0] = atom("WM_DELETE_WINDOW");
            xcb_send_event(wm, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        });
    // runFor returns false when the window is closed before the time is up.
    EXPECT_FALSE(session->runFor(10s)) << "the loop ends when the window is closed";
    EXPECT_TRUE(session->closed());
}

TEST_F(EditorHostTest, AnEditorThatKnowsItsSizeOnlyOnceAttachedGetsThatSize)
{
    // The view reports a size only after attached, which the second getSize after attaching picks
    // up.
    view->sizedOnlyWhenAttached = true;
    auto session = open();
    EXPECT_EQ(session->window().capture().width, 200);
    EXPECT_EQ(session->window().capture().height, 100);
}

TEST_F(EditorHostTest, AnEditorWithoutAnySizeIsClosedAgainWithAClearError)
{
    view->neverSized = true;
    try
    {
        // With no size even once attached, opening throws, but only after removing the view and
        // clearing its frame.
        open();
        ADD_FAILURE() << "opened";
    }
    catch (const HostError& e)
    {
        EXPECT_STREQ(e.what(), "the editor has no size (getSize gave 0 x 0 once attached)");
    }
    EXPECT_EQ(view->log.back(), "setFrame:null") << "removed and the frame taken back";
    EXPECT_EQ(view->referenceCount(), 1u);
}

TEST_F(EditorHostTest, AViewThatCannotEmbedInX11IsRefused)
{
    // A view that rejects every platform type, so the X11 embedding check fails before attaching.
    struct Refusing : public HostObject<IPlugView>
    {
        tresult PLUGIN_API isPlatformTypeSupported(FIDString) override { return kInvalidArgument; }
        tresult PLUGIN_API attached(void*, FIDString) override { return kResultFalse; }
        tresult PLUGIN_API removed() override { return kResultOk; }
        tresult PLUGIN_API onWheel(float) override { return kResultFalse; }
        tresult PLUGIN_API onKeyDown(char16, int16, int16) override { return kResultFalse; }
        tresult PLUGIN_API onKeyUp(char16, int16, int16) override { return kResultFalse; }
        tresult PLUGIN_API getSize(ViewRect*) override { return kResultFalse; }
        tresult PLUGIN_API onSize(ViewRect*) override { return kResultFalse; }
        tresult PLUGIN_API onFocus(TBool) override { return kResultFalse; }
        tresult PLUGIN_API setFrame(IPlugFrame*) override { return kResultOk; }
        tresult PLUGIN_API canResize() override { return kResultFalse; }
        tresult PLUGIN_API checkSizeConstraint(ViewRect*) override { return kResultFalse; }
    };
    auto refusing = ComPtr<IPlugView>::adopt(new Refusing);
    try
    {
        EditorSession refused(std::make_unique<PluginView>(refusing, nullptr), display, "x");
        ADD_FAILURE() << "opened";
    }
    catch (const HostError& e)
    {
        EXPECT_STREQ(e.what(), "the plug-in's editor cannot be embedded in an X11 window");
    }
}

// ---- The private X server ------------------------------------------------------------------------

TEST(XvfbServerTest, ServersStartedTogetherGetTheirOwnDisplaysAndStopCleanly)
{
    // Two servers started at once must get distinct displays. A window opened on the second shows
    // it answers.
    auto first = XvfbServer::start();
    auto second = XvfbServer::start();
    EXPECT_NE(first->display(), second->display());
    HostWindow window(second->display(), 10, 10, "probe");
    EXPECT_EQ(window.capture().width, 10) << "the server answers";

    const pid_t pid = first->pid();
    first.reset();
    // Signal 0 only checks for the process; failing here means it has exited and been reaped,
    // since an unreaped child would still accept the check.
    EXPECT_NE(kill(pid, 0), 0) << "stopped and reaped";
}

TEST(XvfbServerTest, SaysSoWhenXvfbIsMissing)
{
    const std::string path = std::getenv("PATH");
    // With no directory on PATH holding Xvfb, start must fail with a message naming the package.
    // PATH is restored afterwards.
    setenv("PATH", "/nonexistent", 1);
    try
    {
        XvfbServer::start();
        ADD_FAILURE() << "started without Xvfb";
    }
    catch (const HostError& e)
    {
        EXPECT_STREQ(e.what(),
                     "Xvfb is not installed (Debian package 'xvfb'), so no private X server can be started");
    }
    setenv("PATH", path.c_str(), 1);
}

} // namespace
} // namespace vst3host
