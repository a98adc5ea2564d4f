#pragma once

#include "vstgui/lib/controls/CAnimKnob.h"

namespace VSTGUI
{

// A film-strip knob with the editor's own mouse handling: the press is the base knob's (it never
// moves the value), a drag goes on whatever the buttons do and circular drags stop at the ends
// instead of jumping across the gap, the release always ends the edit, the default click is the
// editor's, and a knob in switch mode snaps to switchSteps + 1 positions (0, 1/N, ..., 1)
// whenever it is drawn.
class CAnimKnobEx : public CAnimKnob
{
public:
    CAnimKnobEx(const CRect& size, IControlListener* listener, int32_t tag, int32_t subPixmaps,
                CCoord heightOfOneImage, CBitmap* background, const CPoint& backgroundOffset,
                bool switchMode);

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    bool checkDefaultValue(CButtonState buttons) override;

    // The source offset into the film strip for the current value (0 when there is nothing to
    // pick from); a multiple of the image height inside the strip.
    CCoord filmStripOffset() const;

    bool switchMode = false;
    float switchSteps = 1.0f;
};

} // namespace VSTGUI
