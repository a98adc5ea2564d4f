/*
 * Builds horizontal and vertical sliders under one view name: create picks the class from the
 * orientation attribute, and apply sets direction bits, handle bitmap and offsets, interaction
 * mode, zoom, draw style and colours on any CSlider.
 */
#include "vstgui/uidescription/viewcreator/CSliderCreator.h"

#include "vstgui/lib/controls/CHorizontalSlider.h"
#include "vstgui/lib/controls/CVerticalSlider.h"
#include "vstgui/uidescription/UIAttributes.h"
#include "vstgui/uidescription/viewcreator/ViewCreatorAttributes.h"

#include <algorithm>

namespace VSTGUI
{
namespace
{

// True only for the exact text "vertical"; a missing orientation or any other value means
// horizontal.
bool isVertical(const UIAttributes& attributes)
{
    const auto* orientation = attributes.getAttributeValue("orientation");
    return orientation && *orientation == "vertical";
}

} // namespace

CView* CSliderCreator::create(const UIAttributes& attributes, const IUIDescription*) const
{
    // One class name for both directions; the orientation picks the class, and the style (with the
    // minimum on the left, or at the bottom) is set when the attributes are applied.
    const CRect empty(0, 0, 0, 0);
    if (isVertical(attributes))
        return new CVerticalSlider(empty, nullptr, -1, 0, 0, nullptr, nullptr, CPoint(0, 0), kBottom);
    return new CHorizontalSlider(empty, nullptr, -1, 0, 0, nullptr, nullptr, CPoint(0, 0), kLeft);
}

bool CSliderCreator::apply(CView* view, const UIAttributes& attributes,
                           const IUIDescription* description) const
{
    auto* slider = dynamic_cast<CSlider*>(view);
    if (!slider)
        return false;
    const ViewCreatorAttributes read(attributes, description);

    // The direction bits are rewritten only when orientation or reverse-orientation is present.
    // All six are cleared first, then one axis and one end are set: vertical with
    // reverse-orientation true gives kVertical | kTop, horizontal without it gives kHorizontal |
    // kLeft.
    if (read.text("orientation") || read.text("reverse-orientation"))
    {
        // Orientation comes from the raw attributes, so reverse-orientation given alone, without
        // an orientation attribute, turns even a vertical slider's style horizontal.
        const bool vertical = isVertical(attributes);
        const bool reverse = read.flag("reverse-orientation").value_or(false);
        int32_t style = slider->getStyle() & ~(kHorizontal | kVertical | kLeft | kRight | kTop | kBottom);
        style |=
            vertical ? (kVertical | (reverse ? kTop : kBottom)) : (kHorizontal | (reverse ? kRight : kLeft));
        slider->setStyle(style);
    }
    if (const auto bitmap = read.bitmap("handle-bitmap"))
        slider->setHandle(*bitmap);
    if (const auto offset = read.point("bitmap-offset"))
        slider->setOffset(*offset);
    if (const auto offset = read.point("handle-offset"))
        slider->setOffsetHandle(*offset);
    // A mode attribute wins over free-click, which is read only when mode is absent; an unknown
    // mode text changes nothing and still hides free-click, whose false value selects touch mode.
    // The zoom below is clamped into 0.01 to 1000, so 0 becomes 0.01.
    if (const auto* mode = read.text("mode"))
    {
        if (*mode == "touch")
            slider->setSliderMode(CSlider::Mode::kTouchMode);
        else if (*mode == "relative touch")
            slider->setSliderMode(CSlider::Mode::kRelativeTouchMode);
        else if (*mode == "free click")
            slider->setSliderMode(CSlider::Mode::kFreeClickMode);
        else if (*mode == "ramp")
            slider->setSliderMode(CSlider::Mode::kRampMode);
        else if (*mode == "use global")
            slider->setSliderMode(CSlider::Mode::kUseGlobal);
    }
    else if (const auto freeClick = read.flag("free-click"))
        slider->setSliderMode(*freeClick ? CSlider::Mode::kFreeClickMode : CSlider::Mode::kTouchMode);
    // A zero factor would make fine drags divide by zero.
    if (const auto zoom = read.number("zoom-factor"))
        slider->setZoomFactor(static_cast<float>(std::clamp(*zoom, 0.01, 1000.)));

    const std::pair<const char*, int32_t> drawBits[] = {
        {"draw-frame", CSlider::kDrawFrame},
        {"draw-back", CSlider::kDrawBack},
        {"draw-value", CSlider::kDrawValue},
        {"draw-value-from-center", CSlider::kDrawValueFromCenter},
        {"draw-value-inverted", CSlider::kDrawInverted},
    };
    // Each draw flag present sets or clears its bit on the current draw style; setDrawStyle runs
    // only if the value changed.
    int32_t drawStyle = slider->getDrawStyle();
    for (const auto& [name, bit] : drawBits)
        if (const auto on = read.flag(name))
            drawStyle = *on ? (drawStyle | bit) : (drawStyle & ~bit);
    if (drawStyle != slider->getDrawStyle())
        slider->setDrawStyle(drawStyle);
    if (const auto width = read.number("frame-width"))
        slider->setFrameWidth(*width);
    if (const auto color = read.color("draw-frame-color"))
        slider->setFrameColor(*color);
    if (const auto color = read.color("draw-back-color"))
        slider->setBackColor(*color);
    if (const auto color = read.color("draw-value-color"))
        slider->setValueColor(*color);
    return true;
}

} // namespace VSTGUI
