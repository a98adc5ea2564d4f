/*
 * Drives the host's PluginView wrapper against LoggingView, which appends one log entry per host
 * call and accepts only X11 embedding as a platform type. Each test compares the log with the
 * exact call sequence a Linux host should produce: the supported-type probe, setting the frame,
 * attaching to the parent window, an optional content scale, and on teardown removal followed by
 * clearing the frame. The wrapper holds its own reference to the logging view, so the test can
 * still inspect the log and the reference count after the wrapper is destroyed.
 */
#include "PluginView.h"
#include "ComPtr.h"
#include "HostObject.h"

#include "pluginterfaces/gui/IPlugViewContentScaleSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vst3host
{
namespace
{

using namespace Steinberg;

/** A plug-in view that logs the host's calls. */
class LoggingView : public HostObject<IPlugView, IPlugViewContentScaleSupport>
{
public:
    tresult PLUGIN_API isPlatformTypeSupported(FIDString type) override
    {
        log.push_back(std::string("supported:") + type);
        // Only the X11 embed-window type gets kResultOk; any other type string gets kResultFalse.
        return std::string(type) == kPlatformTypeX11EmbedWindowID ? kResultOk : kResultFalse;
    }
    tresult PLUGIN_API attached(void* parent, FIDString type) override
    {
        // The parent pointer is logged as its integer value in decimal, so the expected entries
        // spell the window id in decimal.
        log.push_back("attached:" + std::to_string(reinterpret_cast<unsigned long>(parent)) + ":" + type);
        return attachAnswer;
    }
    tresult PLUGIN_API removed() override
    {
        log.push_back("removed");
        return kResultOk;
    }
    tresult PLUGIN_API onWheel(float) override { return kResultFalse; }
    tresult PLUGIN_API onKeyDown(char16, int16, int16) override { return kResultFalse; }
    tresult PLUGIN_API onKeyUp(char16, int16, int16) override { return kResultFalse; }
    tresult PLUGIN_API getSize(ViewRect* rect) override
    {
        *rect = ViewRect(0, 0, 300, 200);
        return kResultOk;
    }
    tresult PLUGIN_API onSize(ViewRect*) override { return kResultOk; }
    tresult PLUGIN_API onFocus(TBool) override { return kResultFalse; }
    tresult PLUGIN_API setFrame(IPlugFrame* frame) override
    {
        // Tells setting a frame apart from clearing it with nullptr, which teardown must do last.
        log.push_back(frame != nullptr ? "setFrame" : "setFrame:null");
        return kResultOk;
    }
    tresult PLUGIN_API canResize() override { return kResultFalse; }
    tresult PLUGIN_API checkSizeConstraint(ViewRect*) override { return kResultFalse; }
    tresult PLUGIN_API setContentScaleFactor(ScaleFactor factor) override
    {
        log.push_back("scale:" + std::to_string(factor));
        return kResultOk;
    }

    std::vector<std::string> log;
    // Lets a test make attached fail, to check how the wrapper cleans up after a refused attach.
    tresult attachAnswer = kResultOk;
};

class PluginViewTest : public ::testing::Test
{
protected:
    ComPtr<LoggingView> logging = ComPtr<LoggingView>::adopt(new LoggingView);
    // The wrapper gets its own reference while logging keeps the one from adopt, so once the
    // wrapper is gone the count should be back to 1.
    std::unique_ptr<PluginView> view = std::make_unique<PluginView>(ComPtr<IPlugView>(logging), nullptr);
};

TEST_F(PluginViewTest, AttachesLikeALinuxHostAndClosesInReverse)
{
    EXPECT_EQ(view->isPlatformTypeSupported(), kResultOk);
    // The window id 0x2a00007 appears in the log as 44040199.
    ASSERT_EQ(view->attach(0x2a00007), kResultOk);
    EXPECT_TRUE(view->attached());
    // size() returns what the view's getSize filled in, here 300 by 200.
    EXPECT_EQ(view->size()->getWidth(), 300);
    EXPECT_EQ(view->setContentScaleFactor(2.0f), kResultOk);
    // Destroying the wrapper must call removed and then clear the frame, in that order, after all
    // the calls above.
    view.reset();
    EXPECT_EQ(logging->log, (std::vector<std::string>{"supported:X11EmbedWindowID", "setFrame",
                                                      "attached:44040199:X11EmbedWindowID", "scale:2.000000",
                                                      "removed", "setFrame:null"}));
    EXPECT_EQ(logging->referenceCount(), 1u) << "the view was released";
}

TEST_F(PluginViewTest, AProbeViewIsJustReleased)
{
    // The view is only probed, so destroying the wrapper adds no removed or setFrame entries.
    EXPECT_EQ(view->isPlatformTypeSupported(), kResultOk);
    view.reset();
    EXPECT_EQ(logging->log, (std::vector<std::string>{"supported:X11EmbedWindowID"}));
}

TEST_F(PluginViewTest, AFailedAttachLeavesNothingToRemove)
{
    logging->attachAnswer = kResultFalse;
    // The frame is still set before the attach attempt, so a refused attach is followed by
    // clearing the frame but not by removed.
    EXPECT_EQ(view->attach(7), kResultFalse);
    EXPECT_FALSE(view->attached());
    // close on an unattached wrapper still reports success.
    EXPECT_EQ(view->close(), kResultOk);
    EXPECT_EQ(logging->log,
              (std::vector<std::string>{"setFrame", "attached:7:X11EmbedWindowID", "setFrame:null"}));
}

} // namespace
} // namespace vst3host
