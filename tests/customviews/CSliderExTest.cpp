// The two sliders of the custom views (CHorizontalSliderEx, CVerticalSliderEx): default clicks,
// dragging as the toolkit's slider, the release that always ends the edit, and copies of the
// own class.
#include "CustomControlsTestSupport.h"

#include "customviews/CHorizontalSliderEx.h"
#include "customviews/CVerticalSliderEx.h"

#include <gtest/gtest.h>

using namespace CustomControlsTest;

namespace
{

// The editor logs edits under this tag, as in "begin 21".
constexpr int32_t kTag = 21;

// Handle 10 pixels long travelling 90 pixels from the start of a 100-pixel slider at 10.
struct Horizontal
{
    using Slider = CHorizontalSliderEx;
    static Slider* make()
    {
        // The handle is 10 by 20 and the background 100 by 20, filling the 10..110 rect, and the
        // handle offset runs from 0 to 90, so 0 lies at the left end.
        return new Slider(CRect(10, 10, 110, 30), nullptr, kTag, 0, 90, solidBitmap(10, 20, kOnColor).get(),
                          solidBitmap(100, 20, kOffColor).get(), CPoint(0, 0), kLeft);
    }
    // The pointer position that free click maps to `normalized` (minimum on the left).
    static CPoint at(float normalized) { return CPoint(14 + 90 * normalized, 20); }
};

// Mirrors Horizontal on the y axis with the minimum at the bottom: at(0) gives y 104 and at(1)
// gives y 14.
struct Vertical
{
    using Slider = CVerticalSliderEx;
    static Slider* make()
    {
        return new Slider(CRect(10, 10, 30, 110), nullptr, kTag, 0, 90, solidBitmap(20, 10, kOnColor).get(),
                          solidBitmap(20, 100, kOffColor).get(), CPoint(0, 0), kBottom);
    }
    // Minimum at the bottom.
    static CPoint at(float normalized) { return CPoint(20, 14 + 90 * (1.f - normalized)); }
};

template <typename Axis> class CSliderEx : public ::testing::Test
{
protected:
    struct Fixture : Harness<typename Axis::Slider>
    {
        // Each fixture starts at 0.2 and is fully rendered. The listener log and the editor's
        // edits from this setup are then discarded, so a case's assertions see only its own
        // gesture.
        Fixture() : Harness<typename Axis::Slider>(Axis::make(), CRect(0, 0, 120, 120))
        {
            this->control->setValue(0.2f);
            this->window->renderAll();
            this->listener.take();
            this->editor->edits.clear();
        }
    };
};

using Axes = ::testing::Types<Horizontal, Vertical>;
// Every TYPED_TEST below runs twice, once with Horizontal and once with Vertical.
TYPED_TEST_SUITE(CSliderEx, Axes);

} // namespace

TYPED_TEST(CSliderEx, DefaultClicks)
{
    struct Case
    {
        const char* what;
        float startValue;
        int32_t buttons;
        CMouseEventResult result;
        float valueAfter;
        Log log;
    };
    // Left button together with the control modifier, the base of the default-click cases.
    const int32_t control = kLButton | kControl;
    // The clicks land at at(0.9). Starting from 0.2, a control-click jumps to the default 0.5 in
    // one begin/changed/end and asks for no more events. If the value is already 0.5, nothing is
    // reported. Adding shift starts a fine drag that leaves 0.2 and only begins. Adding alt falls
    // back to a plain click that jumps to 0.9 and keeps the edit open.
    const Case cases[] = {
        {"Control-click at the default",
         0.5f,
         control,
         kMouseDownEventHandledButDontNeedMovedOrUpEvents,
         0.5f,
         {}},
        {"Control-click elsewhere",
         0.2f,
         control,
         kMouseDownEventHandledButDontNeedMovedOrUpEvents,
         0.5f,
         {"begin", "changed 0.5", "end"}},
        {"Control+Shift-click starts a fine drag",
         0.2f,
         control | kShift,
         kMouseEventHandled,
         0.2f,
         {"begin"}},
        {"Control+Alt-click is a plain click",
         0.2f,
         control | kAlt,
         kMouseEventHandled,
         0.9f,
         {"begin", "changed 0.9"}},
        {"right click", 0.2f, kRButton | kControl, kMouseEventNotHandled, 0.2f, {}},
    };
    for (const Case& c : cases)
    {
        // A fresh fixture per case, so no value or open edit carries over between cases.
        typename TestFixture::Fixture f;
        f.control->setValue(c.startValue);
        const CPoint where = TypeParam::at(0.9f);
        EXPECT_EQ(f.window->mouseDown(where, c.buttons), c.result) << c.what;
        EXPECT_NEAR(f.control->getValue(), c.valueAfter, 1e-5) << c.what;
        EXPECT_EQ(f.listener.take(), c.log) << c.what;
        // The release is sent in every case, including those that asked for no up events, and it
        // must leave no edit open.
        f.window->mouseUp(where, c.buttons);
        EXPECT_FALSE(f.control->isEditing()) << c.what;
    }
}

TYPED_TEST(CSliderEx, DragsAsTheToolkitSliderAndTheReleaseEndsTheEdit)
{
    typename TestFixture::Fixture f;
    // A plain press jumps to the pointer; for the horizontal slider at(0.25) is x = 14 + 22.5 =
    // 36.5.
    f.window->mouseDown(TypeParam::at(0.25f));
    EXPECT_NEAR(f.control->getValue(), 0.25f, 1e-5);
    f.window->mouseMove(TypeParam::at(0.75f));
    EXPECT_NEAR(f.control->getValue(), 0.75f, 1e-5);
    EXPECT_EQ(f.window->mouseUp(TypeParam::at(0.75f)), kMouseEventHandled);
    EXPECT_FALSE(f.control->isEditing());
    EXPECT_EQ(f.editor->edits, (Log{"begin 21", "end 21"}));
    // Each position reached by the press and the move is reported once, between the one begin and
    // end.
    EXPECT_EQ(f.listener.take(), (Log{"begin", "changed 0.25", "changed 0.75", "end"}));

    // A release without a press is answered all the same.
    CPoint where = TypeParam::at(0.5f);
    // Called on the control directly, without a preceding press: it is still answered as handled
    // and sends nothing to the listener.
    EXPECT_EQ(f.control->onMouseUp(where, kLButton), kMouseEventHandled);
    EXPECT_TRUE(f.listener.take().empty());
}

TYPED_TEST(CSliderEx, CopiesAreOfTheSameClassAndLookTheSame)
{
    typename TestFixture::Fixture f;
    f.control->setValue(0.6f);
    f.control->setDefaultValue(0.3f);
    f.control->setWheelInc(0.05f);
    auto copy = owned(f.control->newCopy());
    // The cast proves that newCopy returned the subclass and not its toolkit base.
    auto* slider = dynamic_cast<typename TypeParam::Slider*>(copy.get());
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getViewSize(), f.control->getViewSize());
    EXPECT_EQ(slider->getTag(), kTag);
    EXPECT_EQ(slider->getListener(), f.control->getListener());
    EXPECT_EQ(slider->getStyle(), f.control->getStyle());
    EXPECT_EQ(slider->getHandle(), f.control->getHandle());
    EXPECT_EQ(slider->getBackground(), f.control->getBackground());
    EXPECT_FLOAT_EQ(slider->getValue(), 0.6f);
    EXPECT_FLOAT_EQ(slider->getDefaultValue(), 0.3f);
    EXPECT_FLOAT_EQ(slider->getWheelInc(), 0.05f);
    // Equal handle rects at both ends and in between show that the copy keeps the same handle
    // geometry.
    for (float value : {0.f, 0.33f, 1.f})
    {
        f.control->setValue(value);
        slider->setValue(value);
        EXPECT_EQ(slider->getHandleRect(), f.control->getHandleRect()) << value;
    }
}
