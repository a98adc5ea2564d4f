// The Linux frame on a private X server, inside a window the test made and driven only through
// a test run loop: the window shows what the offscreen platform renders, input sent through the
// server (XTest) reaches the views with the right buttons and modifiers, several frames live
// side by side, and closing leaves no window, timer, descriptor or handler behind.

#include "CoreTestSupport.h"
#include "PollingRunLoop.h"

#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/CViewContainer.h"
#include "vstgui/lib/IKeyboardHook.h"
#include "vstgui/lib/controls/COnOffButton.h"
#include "vstgui/lib/platform/CurrentTimerLoop.h"
#include "vstgui/lib/platform/cairo/CairoBackBuffer.h"
#include "vstgui/lib/platform/linux/FrameConfig.h"
#include "vstgui/lib/platform/linux/X11Frame.h"
#include "vstgui/lib/platform/offscreen/OffscreenFrame.h"

#include "HostWindow.h"
#include "TestDisplay.h"
#include "WindowImagePng.h"
#include "X11Input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <xcb/xcb.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace LinuxTest
{
namespace
{

using namespace CoreTest;
using namespace std::chrono_literals;

// Opens a CFrame on the test X server, embedded in a HostWindow, with a PollingRunLoop passed
// through X11::FrameConfig. Each test therefore pumps events and timers itself. Pixel tests build
// the same scene in the X frame and in an OffscreenFrame, then compare the captured window with
// the offscreen image pixel by pixel. Resource tests count child windows, run-loop handlers,
// timers and the entries in /proc/self/fd. The input fixture covers the frame with a
// RecordingView, registers a keyboard hook, sends presses, motion, wheel buttons and keys through
// XTest, and checks what arrives and where keyboard focus goes. kWidth and kHeight size the frame
// and most host windows.
constexpr int kWidth = 240;
constexpr int kHeight = 160;

// X keysyms used below.
constexpr uint32_t kShiftL = 0xffe1, kControlL = 0xffe3, kAltL = 0xffe9, kReturn = 0xff0d;

// The scene both platforms draw: containers, antialiased shapes and a two-state button.
COnOffButton* buildScene(CFrame* frame)
{
    // The root container covers the whole frame, so the scene paints every compared pixel.
    auto* root = new CViewContainer(CRect(0, 0, kWidth, kHeight));
    root->setBackgroundColor(CColor(40, 60, 80, 255));
    auto* panel = new CViewContainer(CRect(10, 10, 110, 70));
    panel->setBackgroundColor(CColor(200, 50, 50, 255));
    root->addView(panel);
    root->addView(new FunctionView(CRect(10, 80, 110, 150),
                                   [](CDrawContext* context, const CRect& r)
                                   {
                                       // Antialiasing is on, so the comparison also covers how
                                       // edge pixels are blended.
                                       context->setDrawMode(kAntiAliasing);
                                       context->setFillColor(CColor(240, 220, 60, 255));
                                       context->drawEllipse(r, kDrawFilled);
                                       context->setFrameColor(CColor(10, 10, 10, 255));
                                       context->setLineWidth(3);
                                       context->drawLine(r.getTopLeft(), r.getBottomRight());
                                   }));
    // The bitmap is 60 high for a 30-high button, and its two 30-pixel halves differ. Toggling the
    // button therefore changes its pixels.
    const auto png = makePng(
        60, 60, [](int, int y) { return y < 30 ? CColor(30, 200, 90, 255) : CColor(250, 250, 250, 255); });
    auto bitmap = makeOwned<CBitmap>(png.data(), png.size());
    // The button has no listener, so the tests read its value directly.
    auto* button = new COnOffButton(CRect(130, 20, 190, 50), nullptr, 7, bitmap);
    root->addView(button);
    frame->addView(root);
    return button;
}

// Window pixels, 0x00RRGGBB, against the offscreen image; answers the number that differ.
int countDifferences(const vst3host::WindowImage& window, const OffscreenFrame& offscreen)
{
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const CColor c = offscreen.pixel(x, y);
            // Packs the colour as 0x00RRGGBB, for example CColor(40, 60, 80) becomes 0x00283C50.
            // The offscreen alpha is dropped.
            const uint32_t expected = (uint32_t{c.red} << 16) | (uint32_t{c.green} << 8) | c.blue;
            differing += window.at(x, y) != expected;
        }
    return differing;
}

// Moves a top-level window, so that two windows side by side can each be captured whole.
void moveWindow(const std::string& display, uint32_t window, int x, int y)
{
    // Uses a connection of its own, apart from the frames' connections, and closes it before
    // returning.
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const uint32_t position[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    // Waiting for a reply makes the server process the configure request, which was sent earlier,
    // before the connection closes. The reply is then freed.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

size_t openDescriptors()
{
    // The directory iterator's own descriptor is counted on every call, so counts taken at
    // different times can still be compared.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                             std::filesystem::directory_iterator()));
}

class X11FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        display = testsupport::TestDisplay::name();
        descriptorsBefore = openDescriptors();
    }

    // A frame opened in `parent` on the test's run loop.
    CFrame* openFrame(const vst3host::HostWindow& parent, const CRect& size = CRect(0, 0, kWidth, kHeight))
    {
        auto* frame = new CFrame(size, nullptr);
        X11::FrameConfig config;
        config.runLoop = loop;
        // The window id is carried in the pointer value. EXPECT is used rather than ASSERT because
        // ASSERT only works in functions returning void, so the frame is returned even when
        // opening fails.
        EXPECT_TRUE(frame->open(reinterpret_cast<void*>(static_cast<uintptr_t>(parent.id())),
                                PlatformType::kX11EmbedWindowID, &config));
        return frame;
    }

    // Gives nullptr if the frame's platform frame is not an X11Frame.
    static X11Frame* platformOf(CFrame* frame) { return dynamic_cast<X11Frame*>(frame->getPlatformFrame()); }

    // Runs the loop until the frame has drawn everything it was asked to, including what the
    // server's expose events ask for.
    bool settle(CFrame* frame)
    {
        X11Frame* platform = platformOf(frame);
        // "Drawn" means at least one redraw has happened and no dirty rectangle is still waiting.
        auto drawn = [&] { return platform->getRedrawCount() > 0 && platform->getDirtyRects().empty(); };
        if (!loop->runUntil(drawn))
            return false;
        // The 50 ms give the server time to send late expose events. The second wait then covers
        // any redraw those events cause. Either wait timing out makes settle return false.
        loop->runFor(50ms);
        return loop->runUntil(drawn);
    }

    std::string display;
    // Each test gets a fresh loop, so handler and timer counts start at zero.
    SharedPointer<PollingRunLoop> loop = makeOwned<PollingRunLoop>();
    size_t descriptorsBefore = 0;
};

TEST_F(X11FrameTest, TheWindowShowsWhatTheOffscreenPlatformRendersBeforeAndAfterAClick)
{
    vst3host::HostWindow parent(display, kWidth, kHeight, "x11 frame");
    CFrame* frame = openFrame(parent);
    COnOffButton* button = buildScene(frame);
    ASSERT_TRUE(settle(frame));

    OffscreenFrame offscreen(CRect(0, 0, kWidth, kHeight));
    COnOffButton* offscreenButton = buildScene(offscreen.frame());
    // renderAll draws the whole offscreen scene once, so both images hold the full scene.
    offscreen.renderAll();

    vst3host::WindowImage shown = parent.capture();
    writeWindowImagePng(shown, outputPath("x11frame.png"));
    EXPECT_EQ(countDifferences(shown, offscreen), 0);

    // A click through the server toggles the button and only its rectangle is drawn again.
    vst3host::X11Input input(display);
    // (160, 35) lies inside the button's rectangle, 130..190 by 20..50.
    input.click(parent.id(), 160, 35);
    ASSERT_TRUE(loop->runUntil([&] { return button->getValue() == 1.f; })) << "the click reached the button";
    ASSERT_TRUE(settle(frame));
    // A redraw after the click covers the button's rectangle alone.
    EXPECT_EQ(platformOf(frame)->getLastDrawnRects(), std::vector<CRect>{CRect(130, 20, 190, 50)});

    // The same click on the offscreen frame gives the toggled image to compare against.
    offscreen.click(CPoint(160, 35));
    offscreen.render();
    ASSERT_EQ(offscreenButton->getValue(), 1.f);
    shown = parent.capture();
    writeWindowImagePng(shown, outputPath("x11frame-clicked.png"));
    EXPECT_EQ(countDifferences(shown, offscreen), 0);

    // Nothing changed: timer ticks draw nothing.
    const uint64 redraws = platformOf(frame)->getRedrawCount();
    loop->runFor(100ms);
    // Once nothing is dirty, the redraw timer keeps ticking but draws nothing.
    EXPECT_EQ(platformOf(frame)->getRedrawCount(), redraws);
    frame->close();
}

TEST_F(X11FrameTest, ClosingLeavesNoWindowTimerDescriptorOrHandler)
{
    vst3host::HostWindow parent(display, kWidth, kHeight, "x11 frame");
    // The baseline is taken after the host window exists, so the host's own connection is part of
    // it.
    const size_t withParent = openDescriptors();
    // Twenty open/close rounds make a per-round leak show up as a growing difference.
    for (int round = 0; round < 20; ++round)
    {
        CFrame* frame = openFrame(parent);
        buildScene(frame);
        ASSERT_TRUE(settle(frame));
        // The frame's window is the host's only descendant while the frame is open.
        EXPECT_EQ(parent.descendantCount(), 1);
        // Each open frame has one descriptor handler and one redraw timer.
        EXPECT_EQ(loop->getNumEventHandlers(), 1u);
        EXPECT_EQ(loop->getNumTimers(), 1u) << "the redraw timer";
        frame->close();
        EXPECT_EQ(parent.descendantCount(), 0) << "round " << round;
        EXPECT_EQ(loop->getNumEventHandlers(), 0u);
        EXPECT_EQ(loop->getNumTimers(), 0u);
        EXPECT_EQ(CurrentTimerLoop::getNumTimers(), 0u);
        // The descriptor count is back to the baseline once the frame has closed.
        EXPECT_EQ(openDescriptors(), withParent) << "the connection was closed";
    }
}

TEST_F(X11FrameTest, TwoFramesAtOnceEachHaveTheirOwnConnectionAndOutliveEachOther)
{
    vst3host::HostWindow first(display, kWidth, kHeight, "first");
    vst3host::HostWindow second(display, kWidth, kHeight, "second");
    CFrame* a = openFrame(first);
    CFrame* b = openFrame(second);
    COnOffButton* buttonA = buildScene(a);
    COnOffButton* buttonB = buildScene(b);
    // Each frame has a separate connection, so the loop holds two handlers.
    EXPECT_EQ(loop->getNumEventHandlers(), 2u)
        << "one descriptor per frame: a run loop that refuses a second "
           "handler for a descriptor takes both";
    ASSERT_TRUE(settle(a));
    ASSERT_TRUE(settle(b));

    vst3host::X11Input input(display);
    a->close();
    EXPECT_EQ(first.descendantCount(), 0);
    // Closing a removes only a's handler and window. b keeps its own.
    EXPECT_EQ(loop->getNumEventHandlers(), 1u);
    input.click(second.id(), 160, 35);
    ASSERT_TRUE(loop->runUntil([&] { return buttonB->getValue() == 1.f; })) << "the other frame still works";
    (void)buttonA;
    b->close();
    EXPECT_EQ(loop->getNumEventHandlers(), 0u);
    EXPECT_EQ(loop->getNumTimers(), 0u);
}

// The frames of one thread draw into one shared back buffer as large as the largest of them: each
// window still shows only its own pixels, also when one frame redraws scattered rectangles right
// after another frame filled the buffer with its own picture.
TEST_F(X11FrameTest, FramesShareOneBackBufferAndEachWindowShowsOnlyItsOwnPixels)
{
    // The second frame is narrower but taller than the first, so the shared buffer's width comes
    // from one frame and its height from the other.
    constexpr int kOtherWidth = 150, kOtherHeight = 220;
    const CColor otherColour(200, 30, 160, 255);
    vst3host::HostWindow first(display, kWidth, kHeight, "first");
    vst3host::HostWindow second(display, kOtherWidth, kOtherHeight, "second");
    // The second window is moved beside the first, so each capture holds only its own window.
    moveWindow(display, second.id(), kWidth + 10, 0);
    CFrame* a = openFrame(first);
    buildScene(a);
    ASSERT_TRUE(settle(a));
    const std::size_t alone = CairoBackBuffer::getSharedBytes();
    // 4 bytes per pixel: 240 × 4 × 160 = 153600 bytes.
    EXPECT_EQ(alone, std::size_t{kWidth} * 4 * kHeight);

    CFrame* b = openFrame(second, CRect(0, 0, kOtherWidth, kOtherHeight));
    auto* plain = new CViewContainer(CRect(0, 0, kOtherWidth, kOtherHeight));
    plain->setBackgroundColor(otherColour);
    b->addView(plain);
    ASSERT_TRUE(settle(b));
    // 240 wide from a and 220 high from b: 240 × 4 × 220 = 211200 bytes.
    EXPECT_EQ(CairoBackBuffer::getSharedBytes(), std::size_t{kWidth} * 4 * kOtherHeight)
        << "one image, as wide as the wider frame and as high as the higher one";

    OffscreenFrame offscreen(CRect(0, 0, kWidth, kHeight));
    buildScene(offscreen.frame());
    offscreen.renderAll();
    // b's picture is in the buffer now; a redraws two corners, far apart.
    const uint64 redraws = platformOf(a)->getRedrawCount();
    // Two 20×20 corners at opposite ends, drawn while b's picture fills the buffer.
    a->invalidRect(CRect(0, 0, 20, 20));
    a->invalidRect(CRect(kWidth - 20, kHeight - 20, kWidth, kHeight));
    // Waits until a has really redrawn since the count taken above, not just until it is idle.
    ASSERT_TRUE(loop->runUntil([&] { return platformOf(a)->getRedrawCount() > redraws; }));
    ASSERT_TRUE(settle(a));
    const vst3host::WindowImage shownA = first.capture();
    writeWindowImagePng(shownA, outputPath("x11frame-shared-first.png"));
    // Zero differences means no pixel of b's picture reached a's window.
    EXPECT_EQ(countDifferences(shownA, offscreen), 0);

    // A 20×190 strip inside b, which b redraws on its own.
    b->invalidRect(CRect(10, 10, 30, 200));
    ASSERT_TRUE(settle(b));
    const vst3host::WindowImage shownB = second.capture();
    // b's colour packed the same way countDifferences packs pixels.
    const uint32_t expected =
        (uint32_t{otherColour.red} << 16) | (uint32_t{otherColour.green} << 8) | otherColour.blue;
    int differing = 0;
    for (int y = 0; y < kOtherHeight; ++y)
        for (int x = 0; x < kOtherWidth; ++x)
            differing += shownB.at(x, y) != expected;
    EXPECT_EQ(differing, 0);

    // The larger frame gone, the image shrinks to the other at its next redraw; the last frame
    // gone, nothing is held.
    a->close();
    // The invalidation forces a redraw of b, which is when the buffer shrinks: 150 × 4 × 220 =
    // 132000 bytes.
    b->invalidRect(CRect(0, 0, 10, 10));
    ASSERT_TRUE(settle(b));
    EXPECT_EQ(CairoBackBuffer::getSharedBytes(), std::size_t{kOtherWidth} * 4 * kOtherHeight);
    b->close();
    EXPECT_EQ(CairoBackBuffer::getSharedBytes(), 0u);
}

// The server exposes a window when it is mapped and when it grows; the frame has already asked for
// the whole window then, so one redraw shows it, not one for the frame and one for the server.
TEST_F(X11FrameTest, OpeningAndGrowingDrawTheWindowOnce)
{
    // The host window is already 480×320, while the frame opens at 240×160.
    vst3host::HostWindow parent(display, kWidth * 2, kHeight * 2, "x11 frame");
    CFrame* frame = openFrame(parent);
    buildScene(frame);
    ASSERT_TRUE(settle(frame));
    loop->runFor(100ms);
    // Even after a further 100 ms, mapping the window led to only one redraw.
    EXPECT_EQ(platformOf(frame)->getRedrawCount(), 1u);

    frame->setSize(kWidth * 2, kHeight * 2);
    ASSERT_TRUE(settle(frame));
    loop->runFor(100ms);
    // Growing adds exactly one redraw, and that redraw covers the whole 480×320.
    EXPECT_EQ(platformOf(frame)->getRedrawCount(), 2u);
    EXPECT_EQ(platformOf(frame)->getLastDrawnRects(),
              std::vector<CRect>{CRect(0, 0, kWidth * 2, kHeight * 2)});
    frame->close();
}

TEST_F(X11FrameTest, OpeningNeedsAParentAndTheHostsRunLoop)
{
    vst3host::HostWindow parent(display, kWidth, kHeight, "x11 frame");
    auto* frame = new CFrame(CRect(0, 0, kWidth, kHeight), nullptr);
    // A config without a run loop must fail to open.
    X11::FrameConfig withoutLoop;
    EXPECT_FALSE(frame->open(reinterpret_cast<void*>(static_cast<uintptr_t>(parent.id())),
                             PlatformType::kX11EmbedWindowID, &withoutLoop));
    // Passing no config at all must also fail.
    EXPECT_FALSE(frame->open(reinterpret_cast<void*>(static_cast<uintptr_t>(parent.id())),
                             PlatformType::kX11EmbedWindowID, nullptr));
    X11::FrameConfig config;
    config.runLoop = loop;
    // A null parent fails even with a valid config.
    EXPECT_FALSE(frame->open(nullptr, PlatformType::kX11EmbedWindowID, &config));
    // The failed attempts must leave no child window and no handler behind.
    EXPECT_EQ(parent.descendantCount(), 0);
    EXPECT_EQ(loop->getNumEventHandlers(), 0u);
    // The frame was never opened, so it is released with forget.
    frame->forget();
}

// ---- Input decoding -------------------------------------------------------------------------------

// Records what reaches a view covering the frame.
class RecordingView : public CView
{
public:
    struct Event
    {
        std::string kind;
        CPoint where;
        int32 buttons;
        // Only wheel events set the distance. All other events record 0.
        float distance;
    };
    RecordingView() : CView(CRect(0, 0, kWidth, kHeight)) {}
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override
    {
        events.push_back({"down", where, buttons, 0.f});
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override
    {
        // Motion with no button held is not recorded, so every "drag" event was a move with a
        // button down.
        if (buttons.getButtonState())
            events.push_back({"drag", where, buttons, 0.f});
        return kMouseEventHandled;
    }
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override
    {
        events.push_back({"up", where, buttons, 0.f});
        return kMouseEventHandled;
    }
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override
    {
        events.push_back({axis == kMouseWheelAxisY ? "wheel-y" : "wheel-x", where, buttons, distance});
        return true;
    }
    // Stands for a text edit while `typing`.
    bool takesKeyboard() const override { return typing; }

    std::vector<Event> events;
    bool typing = false;
};

// Records the keys the frame sees.
class KeyRecorder : public IKeyboardHook
{
public:
    // Records every key-down and returns 1 for all of them.
    int32 onKeyDown(const VstKeyCode& code, CFrame*) override
    {
        keys.push_back(code);
        return 1;
    }
    int32 onKeyUp(const VstKeyCode&, CFrame*) override { return 1; }

    std::vector<VstKeyCode> keys;
};

class X11FrameInput : public X11FrameTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because it fills in the display name that the host window and
        // input need.
        X11FrameTest::SetUp();
        // The host window is larger than the frame, so the pointer can leave the frame.
        parent = std::make_unique<vst3host::HostWindow>(display, kWidth + 100, kHeight + 100, "x11 input");
        frame = openFrame(*parent);
        recorder = new RecordingView;
        frame->addView(recorder);
        // The hook lets the test see keys that reach the frame, whichever view has focus.
        frame->registerKeyboardHook(&keyRecorder);
        input = std::make_unique<vst3host::X11Input>(display);
        ASSERT_TRUE(settle(frame));
    }
    void TearDown() override
    {
        // The hook is unregistered before close, so the frame keeps no pointer to this member.
        frame->unregisterKeyboardHook(&keyRecorder);
        frame->close();
    }

    bool waitForEvents(size_t count)
    {
        // The wait gives up after 5 s, so a lost event fails the test instead of stalling it.
        return loop->runUntil([&] { return recorder->events.size() >= count; }, 5s);
    }

    std::unique_ptr<vst3host::HostWindow> parent;
    CFrame* frame = nullptr;
    RecordingView* recorder = nullptr;
    KeyRecorder keyRecorder;
    std::unique_ptr<vst3host::X11Input> input;
};

struct PressCase
{
    const char* name;
    std::vector<uint32_t> heldKeys;
    // The core X button number: 1, 2 and 3 map to left, middle and right in the cases below.
    int xButton;
    int32 buttons; // what the view sees on the press and the drag
};

void PrintTo(const PressCase& c, std::ostream* os)
{
    *os << c.name;
}

class X11FramePresses : public X11FrameInput, public ::testing::WithParamInterface<PressCase>
{
};

TEST_P(X11FramePresses, DecodeButtonsAndModifiersInPressesAndDrags)
{
    const PressCase& c = GetParam();
    for (uint32_t key : c.heldKeys)
        input->pressKey(key);
    // The pointer is moved before the press, so the down event is reported at (50, 40).
    input->moveTo(parent->id(), 50, 40);
    input->press(c.xButton);
    input->moveTo(parent->id(), 60, 45);
    input->release(c.xButton);
    for (uint32_t key : c.heldKeys)
        input->releaseKey(key);
    ASSERT_TRUE(waitForEvents(3));
    ASSERT_EQ(recorder->events.size(), 3u);
    EXPECT_EQ(recorder->events[0].kind, "down");
    EXPECT_EQ(recorder->events[0].where, CPoint(50, 40));
    EXPECT_EQ(recorder->events[0].buttons, c.buttons);
    EXPECT_EQ(recorder->events[1].kind, "drag");
    EXPECT_EQ(recorder->events[1].buttons, c.buttons) << "the same buttons while moving";
    EXPECT_EQ(recorder->events[2].kind, "up");
    // The button state of the release is not checked, only where it happened.
    EXPECT_EQ(recorder->events[2].where, CPoint(60, 45));
}

// Each held key must add its modifier to the button bit, both on the press and on the drag.
INSTANTIATE_TEST_SUITE_P(
    Cases, X11FramePresses,
    ::testing::Values(PressCase{"Left", {}, 1, kLButton}, PressCase{"Middle", {}, 2, kMButton},
                      PressCase{"Right", {}, 3, kRButton},
                      PressCase{"ControlLeft", {kControlL}, 1, kLButton | kControl},
                      PressCase{"ShiftRight", {kShiftL}, 3, kRButton | kShift},
                      PressCase{"AltLeft", {kAltL}, 1, kLButton | kAlt},
                      PressCase{"ShiftAltMiddle", {kShiftL, kAltL}, 2, kMButton | kShift | kAlt}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(X11FrameInput, WheelButtonsAreStepsOfOne)
{
    input->moveTo(parent->id(), 30, 30);
    // X buttons 4 to 7 are wheel steps. Their releases produce no "up" event, so exactly four
    // events are expected.
    for (int button : {4, 5, 6, 7})
    {
        input->press(button);
        input->release(button);
    }
    ASSERT_TRUE(waitForEvents(4));
    std::vector<std::pair<std::string, float>> seen;
    for (const auto& event : recorder->events)
        seen.emplace_back(event.kind, event.distance);
    // 4 gives y +1, 5 gives y -1, 6 gives x -1 and 7 gives x +1, each one step.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, float>>{
                        {"wheel-y", 1.f}, {"wheel-y", -1.f}, {"wheel-x", -1.f}, {"wheel-x", 1.f}}));
}

TEST_F(X11FrameInput, ASecondQuickClickNearTheFirstIsADoubleClick)
{
    // Each click produces a down and an up, so the downs are events 0, 2 and 4.
    input->click(parent->id(), 70, 70);
    // 2 pixels right of and 1 pixel below the first click, and sent right after it.
    input->click(parent->id(), 72, 71);
    input->click(parent->id(), 150, 120); // far away: a new first click
    ASSERT_TRUE(waitForEvents(6));
    EXPECT_FALSE(recorder->events[0].buttons & kDoubleClick);
    EXPECT_TRUE(recorder->events[2].buttons & kDoubleClick);
    EXPECT_FALSE(recorder->events[4].buttons & kDoubleClick);
}

TEST_F(X11FrameInput, ADragGoesOnOutsideTheWindowAndOnlyAViewTypingTakesTheKeyboard)
{
    // A separate connection reads the focus without going through the frame.
    xcb_connection_t* observer = xcb_connect(display.c_str(), nullptr);
    auto focus = [&]
    {
        auto* answer = xcb_get_input_focus_reply(observer, xcb_get_input_focus(observer), nullptr);
        // A missing reply counts as window 0.
        const xcb_window_t window = answer ? answer->focus : 0;
        std::free(answer);
        return window;
    };
    // Focus is given to the host window first, so the test can see whether the frame takes it.
    xcb_set_input_focus(observer, XCB_INPUT_FOCUS_POINTER_ROOT, parent->id(), XCB_CURRENT_TIME);
    ASSERT_EQ(focus(), parent->id());

    input->moveTo(parent->id(), 200, 100);
    input->press(1);
    // The host is 100 pixels larger each way, so (290, 200) is inside the host window but outside
    // the frame's 240×160 window.
    input->moveTo(parent->id(), kWidth + 50, kHeight + 40); // outside the frame's window
    input->release(1);
    ASSERT_TRUE(waitForEvents(3));
    EXPECT_EQ(recorder->events[1].kind, "drag");
    // The drag is still delivered, with coordinates past the frame's edge.
    EXPECT_EQ(recorder->events[1].where, CPoint(kWidth + 50, kHeight + 40));
    EXPECT_EQ(recorder->events[2].kind, "up");
    loop->runFor(50ms);
    EXPECT_EQ(focus(), parent->id()) << "a handled press leaves the keyboard with the host";

    // A focus view that takes the keys (as a text edit does while typing) gets the keyboard, and
    // gives it back to the host's window when it is done.
    recorder->typing = true;
    frame->setFocusView(recorder);
    // Once a view that takes keys has focus, the keyboard focus moves to the frame's own window.
    EXPECT_TRUE(loop->runUntil([&] { return focus() == platformOf(frame)->getWindow(); }, 5s));

    input->tapKey('a');
    // Pressing Shift is a key event of its own, so four keys are recorded in all.
    input->pressKey(kShiftL);
    input->tapKey('b');
    input->releaseKey(kShiftL);
    input->tapKey(kReturn);
    ASSERT_TRUE(loop->runUntil([&] { return keyRecorder.keys.size() >= 4; }, 5s))
        << "keys reach the focused frame";
    // The vector value-initialises each VstKeyCode, so every field not set below is expected to be
    // zero.
    std::vector<VstKeyCode> expected(4);
    expected[0].character = 'a';
    expected[2].character = 'B';
    expected[2].modifier = MODIFIER_SHIFT;
    expected[3].virt = VKEY_RETURN;
    ASSERT_EQ(keyRecorder.keys.size(), 4u);
    EXPECT_EQ(keyRecorder.keys[0], expected[0]);
    // For the Shift key only the virtual code is checked.
    EXPECT_EQ(keyRecorder.keys[1].virt, VKEY_SHIFT);
    EXPECT_EQ(keyRecorder.keys[2], expected[2]);
    EXPECT_EQ(keyRecorder.keys[3], expected[3]);

    recorder->typing = false;
    frame->setFocusView(nullptr);
    // Clearing the focus view with typing off must hand keyboard focus back to the host window.
    EXPECT_TRUE(loop->runUntil([&] { return focus() == parent->id(); }, 5s)) << "the keyboard is back";
    xcb_disconnect(observer);
}

} // namespace
} // namespace LinuxTest
