/*
 * Builds film-strip knobs from a UI description: create makes a bare CAnimKnob with an empty
 * rectangle, null pointers and tag -1, and apply then sets each knob property whose attribute is
 * present, leaving the rest as they were.
 */
#include "vstgui/uidescription/viewcreator/CAnimKnobCreator.h"

#include "vstgui/lib/controls/CAnimKnob.h"
#include "vstgui/uidescription/viewcreator/ViewCreatorAttributes.h"

#include <algorithm>

namespace VSTGUI
{

CView* CAnimKnobCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CAnimKnob(CRect(0, 0, 0, 0), nullptr, -1, nullptr);
}

bool CAnimKnobCreator::apply(CView* view, const UIAttributes& attributes,
                             const IUIDescription* description) const
{
    auto* knob = dynamic_cast<CAnimKnob*>(view);
    // A view of any other class is refused with false, and nothing is changed on it.
    if (!knob)
        return false;
    const ViewCreatorAttributes read(attributes, description);
    if (const auto inverse = read.flag("inverse-bitmap"))
        knob->setInverseBitmap(*inverse);
    if (const auto height = read.count("height-of-one-image", 1))
        knob->setHeightOfOneImage(*height);
    if (const auto frames = read.count("sub-pixmaps"))
        knob->setNumSubPixmaps(*frames);
    if (const auto angle = read.value("angle-start"))
        knob->setStartAngle(*angle);
    if (const auto angle = read.value("angle-range"))
        knob->setRangeAngle(*angle);
    // Further down, the zoom factor is clamped into 0.01 to 1000, so 0 becomes 0.01 and 5000
    // becomes 1000 before the narrowing to float.
    if (const auto inset = read.number("value-inset"))
        knob->setInsetValue(*inset);
    // A zero factor would divide the drag range away.
    if (const auto zoom = read.number("zoom-factor"))
        knob->setZoomFactor(static_cast<float>(std::clamp(*zoom, 0.01, 1000.)));
    return true;
}

} // namespace VSTGUI
