// The value readout of the editor, headless: the plate that shows a knob's parameter name and the
// host's text for its value while the pointer rests on the knob or drags it. It follows the
// pointer and the drag, takes its text from the plug-in, follows the host's changes of the knob
// shown, goes away on leave and release, and is drawn only when something about it changed.

#include "EditorFixture.h"

#include "ControlId.h"

#include "pluginkernel/plugingui/ControlBinding.h"
#include "pluginkernel/plugingui/ValueReadout.h"
#include "vstgui/lib/controls/CControl.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>

using namespace VSTGUI;

namespace
{

constexpr int32_t gainId = toId(controlID::m_dGain);

// The test description's two Gain knobs (48 x 48 at (20, 100) and (80, 100)) and places away from
// every control.
const CPoint knobA(44, 124);
const CPoint knobB(104, 124);
const CPoint nowhere(600, 600);
const CPoint farBelow(44, 400);
// Inside the plate under knob A (kept inside the editor at its left edge), left of its text.
const CPoint plateInside(4, 166);

class Readout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        copies = core.copyParameterList(true);
        for (const auto& p : copies)
            parameters.push_back(p.get());
        connector = std::make_unique<FakeConnector>(parameters);
        ASSERT_TRUE(editor.openOffscreen(&parameters, connector.get()));
        readout = editor.getValueReadout();
        ASSERT_NE(readout, nullptr);
    }

    CControl* knob(size_t index) const { return editor.findBinding(gainId)->getControls().at(index); }

    void move(CPoint where, CButtonState buttons = 0)
    {
        editor.getCFrame()->platformOnMouseMoved(where, buttons);
    }
    void press(CPoint where) { editor.getCFrame()->platformOnMouseDown(where, kLButton); }
    void release(CPoint where) { editor.getCFrame()->platformOnMouseUp(where, kLButton); }

    uint32_t pixel(const CPoint& where) const
    {
        editor.platform()->render();
        cairo_surface_t* surface = editor.platform()->getSurface();
        cairo_surface_flush(surface);
        uint32_t argb = 0;
        std::memcpy(&argb,
                    cairo_image_surface_get_data(surface) +
                        static_cast<int>(where.y) * cairo_image_surface_get_stride(surface) +
                        4 * static_cast<int>(where.x),
                    4);
        return argb & 0xffffff;
    }

    // What the host would show for the knob's value now.
    std::string hostText(const CControl* control)
    {
        std::string name;
        std::string text;
        connector->getParameterText(gainId, control->getValueNormalized(), name, text);
        return text;
    }

    PluginCore core;
    std::vector<std::unique_ptr<PluginParameter>> copies;
    std::vector<PluginParameter*> parameters;
    std::unique_ptr<FakeConnector> connector;
    TestEditor editor;
    ValueReadout* readout = nullptr;
};

TEST_F(Readout, ThePointerOnAKnobShowsItsNameAndTheHostsTextAndLeavingTakesItAway)
{
    const uint32_t background = pixel(plateInside);
    move(knobA);
    ASSERT_EQ(readout->shownControl(), knob(0));
    EXPECT_TRUE(readout->isVisible());
    EXPECT_EQ(readout->nameText(), "Gain");
    EXPECT_EQ(readout->valueText(), hostText(knob(0)));
    const uint32_t plate = pixel(plateInside);
    EXPECT_NE(plate, background);
    EXPECT_LT((plate >> 16) & 0xff, 60u) << "the plate is dark enamel";

    move(knobB);
    EXPECT_EQ(readout->shownControl(), knob(1)) << "it follows the pointer to the next knob";

    move(nowhere);
    EXPECT_EQ(readout->shownControl(), nullptr);
    EXPECT_FALSE(readout->isVisible());
    EXPECT_EQ(pixel(plateInside), background) << "what lay under the plate is drawn again";
}

TEST_F(Readout, ADragKeepsItWhileThePointerWandersAndTheReleaseTakesItAway)
{
    move(knobA);
    press(knobA);
    const std::string before = readout->valueText();
    move(farBelow, kLButton); // out of the knob, still dragging it down
    ASSERT_EQ(readout->shownControl(), knob(0)) << "the dragged knob keeps its plate";
    EXPECT_NE(readout->valueText(), before) << "the text follows the drag";
    EXPECT_EQ(readout->valueText(), hostText(knob(0)));

    release(farBelow);
    EXPECT_EQ(readout->shownControl(), nullptr) << "released away from the knob";
    EXPECT_FALSE(readout->isVisible());
}

TEST_F(Readout, ItFollowsTheHostAndDrawsNothingWhileNothingChanges)
{
    move(knobA);
    editor.platform()->render();
    const int queries = connector->textQueries;
    editor.runLoop->advance(500);
    EXPECT_TRUE(editor.platform()->render().empty()) << "ten ticks with nothing changed draw nothing";
    EXPECT_EQ(connector->textQueries, queries) << "and ask the plug-in for nothing";

    // The host moves the knob shown (automation, its own controls).
    ControlBinding* binding = editor.findBinding(gainId);
    binding->updateControls(static_cast<float>(binding->toActual(0.9)), nullptr);
    editor.runLoop->advance(50);
    EXPECT_EQ(readout->valueText(), hostText(knob(0)));
    bool plateDrawn = false;
    for (const CRect& drawn : editor.platform()->render())
        plateDrawn = plateDrawn || drawn.rectOverlap(readout->getViewSize());
    EXPECT_TRUE(plateDrawn) << "the new text is drawn";
}

TEST_F(Readout, OnlyKnobsGetIt)
{
    for (const CPoint& where : {CPoint(40, 40), CPoint(40, 300), CPoint(60, 210)}) // switch, button, menu
    {
        move(where);
        EXPECT_EQ(readout->shownControl(), nullptr) << where.x << ", " << where.y;
    }
}

} // namespace
