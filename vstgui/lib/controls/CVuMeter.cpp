/*
 * Draws a level meter as an on bitmap over the lit part of the view and an off bitmap over the
 * rest. The meter only marks itself dirty; onIdle turns that into an invalidation, so redraws
 * follow the idle timer. Each draw lets the shown level fall by at most decreaseValue from the
 * last drawn level and, when nbLed is positive, rounds it to whole LED steps.
 */
#include "vstgui/lib/controls/CVuMeter.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CDrawContext.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

CVuMeter::CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* off, int32_t leds, int32_t s)
    : CControl(size, nullptr, -1, onBitmap), offBitmap(off), nbLed(leds), style(s), rectOn(size),
      rectOff(size)
{
    setWantsFocus(false);
    setWantsIdle(true);
    // Starting at zero means the first draw shows the current value without any decay from a
    // higher level.
    oldValue = 0.f; // starts dark
}

void CVuMeter::setOffBitmap(CBitmap* bitmap)
{
    offBitmap = bitmap;
    setDirty();
}

void CVuMeter::setNbLed(int32_t count)
{
    nbLed = count;
    setDirty();
}

void CVuMeter::setStyle(int32_t s)
{
    style = s;
    setDirty();
}

void CVuMeter::setViewSize(const CRect& rect, bool invalidate)
{
    CControl::setViewSize(rect, invalidate);
    rectOn = getViewSize();
    rectOff = getViewSize();
}

void CVuMeter::setDirty(bool val)
{
    if (val)
        CControl::setDirty(true);
    else
        CView::setDirty(false);
}

void CVuMeter::invalid()
{
    CView::setDirty(false);
    invalidRect(getViewSize());
}

bool CVuMeter::attached(CView* parent)
{
    setWantsIdle(true);
    return CControl::attached(parent);
}

void CVuMeter::onIdle()
{
    if (isDirty())
        invalid();
}

void CVuMeter::draw(CDrawContext* context)
{
    CBitmap* onBitmap = getOnBitmap();
    if (!onBitmap)
    {
        CView::setDirty(false);
        return;
    }
    bounceValue();
    // The shown level falls by at most one decrease step per redraw.
    const float shown = std::max(getValue(), getOldValue() - decreaseValue);
    // Value 0.2 after a drawn level of 0.8 with decrease 0.1 shows 0.7; a value above the old
    // level shows at once.
    setOldValue(shown);
    const float range = getRange();
    const float normalized = range != 0.f ? std::clamp((shown - getMin()) / range, 0.f, 1.f) : 0.f;

    const CRect size = getViewSize();
    rectOn = size;
    rectOff = size;
    const auto lit = [this](float fraction, CCoord unit)
    {
        if (nbLed <= 0)
            return fraction * unit;
        // With 10 LEDs a fraction of 0.34 rounds to 3 LEDs, so 0.3 of the bitmap size is used.
        return std::floor(nbLed * fraction + 0.5f) / nbLed * unit;
    };
    CPoint onOffset;
    CPoint offOffset;
    if (style & kHorizontal)
    {
        const CCoord t = lit(normalized, onBitmap->getWidth());
        rectOff.left = size.left + t;
        offOffset.x = t;
        rectOn.right = size.left + t;
    }
    else
    {
        // The unlit part is measured from the top: normalized 0.7 on a 100-pixel bitmap with 10
        // LEDs gives t 30, so the off bitmap covers the top 30 pixels and the on bitmap starts 30
        // down at offset 30.
        const CCoord t = lit(1.f - normalized, onBitmap->getHeight());
        rectOff.bottom = size.top + t;
        rectOn.top = size.top + t;
        onOffset.y = t;
    }
    if (offBitmap && !rectOff.isEmpty())
        offBitmap->draw(context, rectOff, offOffset);
    if (!rectOn.isEmpty())
        onBitmap->draw(context, rectOn, onOffset);
    CView::setDirty(false);
}

} // namespace VSTGUI
