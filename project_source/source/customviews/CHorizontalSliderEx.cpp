/*
 * Implements a horizontal slider whose press and move are the base slider's. Its release always
 * ends the edit gesture, and its default-value click goes to applyDefaultValueClick. newCopy
 * builds a twin from the handle's offset and range.
 */
#include "customviews/CHorizontalSliderEx.h"

#include "customviews/ControlHelpers.h"

namespace VSTGUI
{

CHorizontalSliderEx::CHorizontalSliderEx(const CRect& size, IControlListener* l, int32_t t,
                                         int32_t handleMinPos, int32_t handleMaxPos, CBitmap* handleBitmap,
                                         CBitmap* backgroundBitmap, const CPoint& o, int32_t s)
    : CHorizontalSlider(size, l, t, handleMinPos, handleMaxPos, handleBitmap, backgroundBitmap, o, s)
{
}

CView* CHorizontalSliderEx::newCopy() const
{
    // The limits are rebuilt as x positions: an offset x of 10 and a range of 90 give minPos 10
    // and maxPos 100, both truncated to whole pixels.
    const auto minPos = static_cast<int32_t>(getOffsetHandle().x);
    const auto maxPos = static_cast<int32_t>(getOffsetHandle().x + getHandleRange());
    auto* copy = new CHorizontalSliderEx(getViewSize(), getListener(), getTag(), minPos, maxPos, getHandle(),
                                         getBackground(), getOffset(), getStyle());
    // copySliderSettings carries over the settings the constructor does not take.
    copySliderSettings(*this, *copy);
    return copy;
}

CMouseEventResult CHorizontalSliderEx::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    return CHorizontalSlider::onMouseDown(where, buttons);
}

CMouseEventResult CHorizontalSliderEx::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    return CHorizontalSlider::onMouseMoved(where, buttons);
}

CMouseEventResult CHorizontalSliderEx::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    CHorizontalSlider::onMouseUp(where, buttons);
    // Whatever the base release did, the edit is ended here and the event counts as handled.
    endEdit();
    return kMouseEventHandled;
}

bool CHorizontalSliderEx::checkDefaultValue(CButtonState buttons)
{
    return applyDefaultValueClick(*this, buttons);
}

} // namespace VSTGUI
