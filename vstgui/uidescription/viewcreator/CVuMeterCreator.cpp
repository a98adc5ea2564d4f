/*
 * Builds bitmap level meters and applies their off image, LED count, orientation and decay step.
 * create makes a zero-size meter with kVertical style. apply returns false for anything but a
 * CVuMeter.
 */
#include "vstgui/uidescription/viewcreator/CVuMeterCreator.h"

#include "vstgui/lib/controls/CVuMeter.h"
#include "vstgui/uidescription/viewcreator/ViewCreatorAttributes.h"

#include <algorithm>

namespace VSTGUI
{

CView* CVuMeterCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CVuMeter(CRect(0, 0, 0, 0), nullptr, nullptr, 100, kVertical);
}

bool CVuMeterCreator::apply(CView* view, const UIAttributes& attributes,
                            const IUIDescription* description) const
{
    auto* meter = dynamic_cast<CVuMeter*>(view);
    if (!meter)
        return false;
    const ViewCreatorAttributes read(attributes, description);
    if (const auto bitmap = read.bitmap("off-bitmap"))
        meter->setOffBitmap(*bitmap);
    // With a minimum of 1, a count of 0 or a negative one becomes 1, and anything above maxCount
    // is capped.
    if (const auto leds = read.count("num-led", 1))
        meter->setNbLed(*leds);
    // Only "vertical" gives kVertical; any other text makes the meter horizontal.
    if (const auto* orientation = read.text("orientation"))
        meter->setStyle(*orientation == "vertical" ? kVertical : kHorizontal);
    // The step is clamped again to 0..1, so -0.2 becomes 0.
    if (const auto step = read.value("decrease-step-value"))
        meter->setDecreaseStepValue(std::clamp(*step, 0.f, 1.f));
    return true;
}

} // namespace VSTGUI
