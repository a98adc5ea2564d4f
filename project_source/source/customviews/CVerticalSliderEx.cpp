/*
 * Implements a vertical slider whose press and move are the base slider's. Its release always ends
 * the edit gesture, and its default-value click goes to applyDefaultValueClick. newCopy builds a
 * twin from the handle's offset and range.
 */
#include "customviews/CVerticalSliderEx.h"

#include "customviews/ControlHelpers.h"

namespace VSTGUI
{

CVerticalSliderEx::CVerticalSliderEx(const CRect& size, IControlListener* l, int32_t t, int32_t handleMinPos,
                                     int32_t handleMaxPos, CBitmap* handleBitmap, CBitmap* backgroundBitmap,
                                     const CPoint& o, int32_t s)
    : CVerticalSlider(size, l, t, handleMinPos, handleMaxPos, handleBitmap, backgroundBitmap, o, s)
{
}

CView* CVerticalSliderEx::newCopy() const
{
    // The limits are rebuilt as y positions: an offset y of 5 and a range of 120 give minPos 5 and
    // maxPos 125, both truncated to whole pixels.
    const auto minPos = static_cast<int32_t>(getOffsetHandle().y);
    const auto maxPos = static_cast<int32_t>(getOffsetHandle().y + getHandleRange());
    auto* copy = new CVerticalSliderEx(getViewSize(), getListener(), getTag(), minPos, maxPos, getHandle(),
                                       getBackground(), getOffset(), getStyle());
    // copySliderSettings carries over the settings the constructor does not take.
    copySliderSettings(*this, *copy);
    return copy;
}

CMouseEventResult CVerticalSliderEx::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    return CVerticalSlider::onMouseDown(where, buttons);
}

CMouseEventResult CVerticalSliderEx::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    return CVerticalSlider::onMouseMoved(where, buttons);
}

CMouseEventResult CVerticalSliderEx::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    CVerticalSlider::onMouseUp(where, buttons);
    // Whatever the base release did, the edit is ended here and the event counts as handled.
    endEdit();
    return kMouseEventHandled;
}

bool CVerticalSliderEx::checkDefaultValue(CButtonState buttons)
{
    return applyDefaultValueClick(*this, buttons);
}

} // namespace VSTGUI
