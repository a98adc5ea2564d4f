#pragma once

#include "customviews/MeterDetector.h"
#include "vstgui/lib/controls/CVuMeter.h"

#include <cstdint>

namespace VSTGUI
{

// A level meter with level ballistics. As an LED meter it lights whole LEDs of the on-bitmap
// over the off-bitmap, filling from the bottom, the top, the left or the right; a meter of two
// LEDs is a plain on/off lamp. As an analog meter its background is a vertical strip of needle
// images, frameHeight tall each, of which it shows the one for the level.
class CVuMeterEx : public CVuMeter
{
public:
    CVuMeterEx(const CRect& size, CBitmap* onBitmap, CBitmap* offBitmap, int32_t numberOfLeds, bool inverted,
               bool analogMode, int32_t style = kVertical);

    // Sets the ballistics: `updateRate` draws per second, attack and release in milliseconds,
    // the detector mode of MeterDetector and decibel output. Starts from silence.
    void initDetector(float updateRate, float attackTimeMs, float releaseTimeMs, bool analogTimeConstant,
                      int32_t detectMode, bool logOutput);

    void draw(CDrawContext* context) override;
    void setViewSize(const CRect& rect, bool invalid = true) override;
    // Takes no idle calls: the detector is set up for a number of steps per second and steps
    // once per draw, so the meter draws only when its value is set and it is invalidated, not
    // also from the base's idle redraws while the shown level falls.
    bool attached(CView* parent) override;

    // The source offset into the needle strip for the level `level` (0...1); 0 when the strip
    // has no usable frames.
    CCoord needleOffset(float level) const;

    bool inverted = false;
    bool analogMode = false;
    double zeroFrame = 52.0;
    double frameHeight = 65.0;
    double frameCount = 80.0;
    MeterDetector detector;

protected:
    void drawLeds(CDrawContext* context, CBitmap* onBitmap);
    void drawNeedle(CDrawContext* context);
    // The shown level after the decay of one redraw, kept as the old value.
    float decayedLevel();
};

} // namespace VSTGUI
