/*
 * Both constructors forward to CSlider after clearing both axis bits from the given style and
 * adding kHorizontal; a style of kVertical | kLeft, for example, becomes kLeft | kHorizontal.
 */
#include "vstgui/lib/controls/CHorizontalSlider.h"

namespace VSTGUI
{

CHorizontalSlider::CHorizontalSlider(const CRect& size, IControlListener* l, int32_t t, int32_t minPos,
                                     int32_t maxPos, CBitmap* handleBitmap, CBitmap* backgroundBitmap,
                                     const CPoint& o, int32_t s)
    : CSlider(size, l, t, minPos, maxPos, handleBitmap, backgroundBitmap, o,
              (s & ~(kHorizontal | kVertical)) | kHorizontal)
{
}

// Applies the same style rewrite to the form that places the handle by an offset and a range
// instead of minimum and maximum positions.
CHorizontalSlider::CHorizontalSlider(const CRect& size, IControlListener* l, int32_t t,
                                     const CPoint& handleOffset, int32_t handleRange, CBitmap* handleBitmap,
                                     CBitmap* backgroundBitmap, const CPoint& o, int32_t s)
    : CSlider(size, l, t, handleOffset, handleRange, handleBitmap, backgroundBitmap, o,
              (s & ~(kHorizontal | kVertical)) | kHorizontal)
{
}

} // namespace VSTGUI
