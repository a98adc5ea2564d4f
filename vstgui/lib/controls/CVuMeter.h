#pragma once

#include "vstgui/lib/controls/CControl.h"

namespace VSTGUI
{

// A level meter drawn from an "on" image (the background bitmap) over an optional "off"
// image, lit in whole LED steps. A falling level decays by the decrease step per redraw;
// while it decays the meter stays dirty and redraws itself from idle.
class CVuMeter : public CControl
{
public:
    CVuMeter(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32_t nbLed,
             int32_t style = kVertical);

    virtual void setOnBitmap(CBitmap* bitmap) { setBackground(bitmap); }
    CBitmap* getOnBitmap() const { return getBackground(); }
    virtual void setOffBitmap(CBitmap* bitmap);
    CBitmap* getOffBitmap() const { return offBitmap; }
    void setNbLed(int32_t count);
    int32_t getNbLed() const { return nbLed; }
    void setStyle(int32_t style);
    int32_t getStyle() const { return style; }
    void setDecreaseStepValue(float step) { decreaseValue = step; }
    float getDecreaseStepValue() const { return decreaseValue; }

    void setViewSize(const CRect& rect, bool invalid = true) override;
    // Clean keeps the shown (decaying) level: it lives in the old value.
    void setDirty(bool val = true) override;
    void invalid() override;
    void draw(CDrawContext* context) override;
    void onIdle() override;
    bool attached(CView* parent) override;

protected:
    SharedPointer<CBitmap> offBitmap;
    int32_t nbLed{100};
    int32_t style{kVertical};
    float decreaseValue{0.1f};
    CRect rectOn;
    CRect rectOff;
};

} // namespace VSTGUI
