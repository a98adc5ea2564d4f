/*
 * Exercises the default behaviour of the CPluginView base through two subclasses. HookedView
 * counts the attach and remove hooks the base invokes, and TestView answers platform-type queries.
 * The first test takes one view through size queries, default event answers, resizing and an
 * attach/remove cycle. The second checks frame storage, interface queries and the release of a
 * view that was never attached. Each view starts with one reference, and each test ends by
 * releasing it to zero.
 */
#include "TestView.h"

#include "pluginterfaces/gui/IPlugFrame.h"

#include <gtest/gtest.h>

using namespace Steinberg;

namespace
{

// Records the hooks the base calls.
class HookedView : public CPluginView
{
public:
    using CPluginView::CPluginView;
    void attachedToParent() override { ++attachedCalls; }
    void removedFromParent() override { ++removedCalls; }
    int attachedCalls = 0;
    int removedCalls = 0;
};

TEST(CPluginView, DefaultsSizeAndAttachment)
{
    auto* view = new HookedView();
    // The rect starts nonzero so the test can see getSize overwrite it with the default zero
    // extent.
    ViewRect rect(1, 2, 3, 4);
    EXPECT_EQ(view->getSize(&rect), kResultTrue);
    EXPECT_EQ(rect.right, 0);
    EXPECT_EQ(rect.bottom, 0);
    EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kNotImplemented);

    struct Case
    {
        const char* what;
        tresult result;
    };
    // Every call runs while the array is built, in the listed order, before any check; the name
    // travels with each result so a failure message says which default differed.
    const Case defaults[] = {
        {"onWheel", view->onWheel(1.f)},        {"onKeyDown", view->onKeyDown(u'a', 0, 0)},
        {"onKeyUp", view->onKeyUp(u'a', 0, 0)}, {"onFocus", view->onFocus(1)},
        {"canResize", view->canResize()},       {"checkSizeConstraint", view->checkSizeConstraint(&rect)},
    };
    for (const Case& c : defaults)
        EXPECT_EQ(c.result, kResultFalse) << c.what;

    ViewRect newSize(0, 0, 640, 480);
    EXPECT_EQ(view->onSize(&newSize), kResultTrue);
    // A null rect is still answered with kResultTrue and leaves the 640 by 480 size from the
    // previous call in place.
    EXPECT_EQ(view->onSize(nullptr), kResultTrue);
    EXPECT_EQ(view->getRect().getWidth(), 640);
    EXPECT_EQ(view->getRect().getHeight(), 480);

    // The X11 parent travels in the pointer value itself.
    void* parent = reinterpret_cast<void*>(uintptr_t{0x3a00007});
    EXPECT_EQ(view->attached(parent, kPlatformTypeX11EmbedWindowID), kResultOk);
    EXPECT_TRUE(view->isAttached());
    EXPECT_EQ(view->getSystemWindow(), parent);
    EXPECT_EQ(view->removed(), kResultOk);
    EXPECT_FALSE(view->isAttached());
    // Each hook fired exactly once for one attach and one remove.
    EXPECT_EQ(view->attachedCalls, 1);
    EXPECT_EQ(view->removedCalls, 1);
    EXPECT_EQ(view->release(), 0u);
}

TEST(CPluginView, FrameIsBorrowedAndQueriesAnswerTheView)
{
    auto* view = new TestView();
    auto* frame = reinterpret_cast<IPlugFrame*>(view); // never called, only stored
    EXPECT_EQ(view->setFrame(frame), kResultTrue);
    EXPECT_EQ(view->getFrame(), frame);
    // The count stays at one, so setFrame holds the frame without adding a reference to it.
    EXPECT_EQ(view->getRefCount(), 1u);
    EXPECT_EQ(view->setFrame(nullptr), kResultTrue);

    void* obj = nullptr;
    ASSERT_EQ(view->queryInterface(IPlugView::iid, &obj), kResultOk);
    EXPECT_EQ(obj, static_cast<IPlugView*>(view));
    // queryInterface added a reference to the returned pointer; dropping it here lets the final
    // release reach zero.
    static_cast<IPlugView*>(obj)->release();
    EXPECT_EQ(view->isPlatformTypeSupported("X11EmbedWindowID"), kResultOk);
    EXPECT_EQ(view->isPlatformTypeSupported("HWND"), kInvalidArgument);
    // Created and released without ever being attached, as hosts do when probing.
    EXPECT_EQ(view->release(), 0u);
}

} // namespace
