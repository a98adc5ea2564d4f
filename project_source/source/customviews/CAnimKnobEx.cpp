/*
 * Implements the film-strip knob. Moves reach dragTo only during an edit and only when the pointer
 * has really moved, and the release ends the edit. Drawing may first snap the value to switch
 * steps, then picks the image through filmStripOffset. The default-value click goes to
 * applyDefaultValueClick.
 */
#include "customviews/CAnimKnobEx.h"

#include "customviews/ControlHelpers.h"
#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CDrawContext.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

CAnimKnobEx::CAnimKnobEx(const CRect& size, IControlListener* l, int32_t t, int32_t imageCount,
                         CCoord imageHeight, CBitmap* strip, const CPoint& stripOffset, bool isSwitch)
    : CAnimKnob(size, l, t, imageCount, imageHeight, strip, stripOffset), switchMode(isSwitch)
{
}

bool CAnimKnobEx::checkDefaultValue(CButtonState buttons)
{
    return applyDefaultValueClick(*this, buttons);
}

CMouseEventResult CAnimKnobEx::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    // With no edit gesture in progress, the move is not this knob's to handle.
    if (!isEditing())
        return kMouseEventNotHandled;
    // A repeat of the last point is swallowed, so dragTo sees only real movement.
    if (where == lastPoint)
        return kMouseEventHandled;
    lastPoint = where;

    dragTo(where, buttons);
    return kMouseEventHandled;
}

CMouseEventResult CAnimKnobEx::onMouseUp(CPoint&, const CButtonState&)
{
    endEdit();
    return kMouseEventHandled;
}

CCoord CAnimKnobEx::filmStripOffset() const
{
    const float normalized = getValueNormalized();
    const CCoord imageHeight = getHeightOfOneImage();
    // Whole pixels only: a strip of images less than a pixel tall has nothing to pick from.
    if (!(normalized >= 0.0f) || !(imageHeight >= 1.0) || !std::isfinite(imageHeight))
        return 0;

    // Never past the last image that the bitmap really holds.
    int64_t images = getNumSubPixmaps();
    // The bitmap's height caps the declared count: 64 declared images in a 3200-pixel strip of
    // 100-pixel images leave 32.
    if (const CBitmap* strip = getBackground())
        images = std::min<int64_t>(images, static_cast<int64_t>(strip->getHeight() / imageHeight));
    if (images <= 1)
        return 0;

    float position = std::min(normalized, 1.0f);
    // Flipping the position makes value 0 pick the last image and 1 the first.
    if (getInverseBitmap())
        position = 1.0f - position;
    // With 32 images and a value of 0.5, imageOffset receives 15.5.
    return imageOffset(static_cast<float>(images - 1) * position);
}

void CAnimKnobEx::draw(CDrawContext* context)
{
    if (CBitmap* strip = getBackground())
    {
        if (switchMode && switchSteps > 0.0f && std::isfinite(switchSteps))
        {
            // Snap to one of switchSteps + 1 positions, always rounding down.
            const float steps = std::trunc(getValueNormalized() * switchSteps);
            // This rewrites the stored value while drawing: with switchSteps 4 and a value of 0.6,
            // trunc(2.4) is 2 and the value becomes 0.5.
            setValueNormalized(steps / switchSteps);
        }
        strip->draw(context, getViewSize(), CPoint(0, filmStripOffset()), 1.0f);
    }
    // The view counts as drawn even when it has no strip.
    setDirty(false);
}

} // namespace VSTGUI
