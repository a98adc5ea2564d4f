#include "customviews/CVuMeterEx.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CDrawContext.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

CVuMeterEx::CVuMeterEx(const CRect& size, CBitmap* onBitmap, CBitmap* off, int32_t numberOfLeds,
                       bool isInverted, bool isAnalog, int32_t s)
    : CVuMeter(size, onBitmap, off, numberOfLeds, s), inverted(isInverted), analogMode(isAnalog)
{
    setWantsIdle(false);
}

bool CVuMeterEx::attached(CView* parent)
{
    const bool result = CVuMeter::attached(parent);
    setWantsIdle(false);
    return result;
}

void CVuMeterEx::initDetector(float updateRate, float attackTimeMs, float releaseTimeMs,
                              bool analogTimeConstant, int32_t detectMode, bool logOutput)
{
    detector.initialize(updateRate, attackTimeMs, releaseTimeMs, analogTimeConstant, detectMode, logOutput);
    detector.envelope = 0.0f;
}

void CVuMeterEx::setViewSize(const CRect& rect, bool invalidate)
{
    CVuMeter::setViewSize(rect, invalidate);
}

float CVuMeterEx::decayedLevel()
{
    const float level = std::max(getValue(), getOldValue() - getDecreaseStepValue());
    setOldValue(level);
    return level;
}

void CVuMeterEx::draw(CDrawContext* context)
{
    if (CBitmap* onBitmap = getOnBitmap())
    {
        // A level that is not a number reads as silence.
        if (std::isnan(value))
            value = getMin();
        bounceValue();
        if (analogMode)
            drawNeedle(context);
        else
            drawLeds(context, onBitmap);
    }
    setDirty(false);
}

void CVuMeterEx::drawLeds(CDrawContext* context, CBitmap* onBitmap)
{
    const CRect size = getViewSize();
    CRect onRect = size;
    CRect offRect = size;
    CPoint onOffset;
    CPoint offOffset;
    const int32_t leds = getNbLed();

    if (leds <= 0)
    {
        // No LEDs to light: the meter shows its off picture (nothing when it has none).
        setOldValue(getValue());
        if (CBitmap* off = getOffBitmap())
            off->draw(context, offRect, offOffset, 1.0f);
        return;
    }

    float level = 0.0f;
    if (leds == 2)
    {
        // A lamp: on from the half value, no decay and no ballistics (nothing to animate, so
        // the shown level is the value).
        level = getValue() >= 0.5f ? 1.0f : 0.0f;
        setOldValue(getValue());
    }
    else
    {
        level = detector.process(decayedLevel());
    }

    const bool horizontal = (getStyle() & kHorizontal) != 0;
    const CCoord unit = horizontal ? onBitmap->getWidth() : onBitmap->getHeight();
    float q = 0.0f;
    if (horizontal)
        q = inverted ? getMax() - level : getMin() + level;
    else
        q = inverted ? level : getMax() - level;
    q = std::clamp(q, 0.0f, 1.0f);

    const float steps = std::floor(static_cast<float>(leds) * q + 0.5f);
    CCoord t = std::trunc(steps / static_cast<float>(leds) * unit + 0.5);
    if (!(t >= 1.0))
        t = 0.0;

    if (horizontal && !inverted)
    {
        // Fills from the left.
        offRect.left += t;
        offOffset.x = t;
        onRect.right = onRect.left + t;
    }
    else if (horizontal)
    {
        // Fills from the right.
        onRect.left += t;
        onOffset.x = t;
        offRect.right = offRect.left + t;
    }
    else if (!inverted)
    {
        // Fills from the bottom.
        onRect.top += t;
        onOffset.y = t;
        offRect.bottom = offRect.top + t;
    }
    else
    {
        // Fills from the top.
        offRect.top += t;
        offOffset.y = t;
        onRect.bottom = onRect.top + t;
    }

    if (CBitmap* off = getOffBitmap(); off && !offRect.isEmpty())
        off->draw(context, offRect, offOffset, 1.0f);
    if (!onRect.isEmpty())
        onBitmap->draw(context, onRect, onOffset, 1.0f);
}

CCoord CVuMeterEx::needleOffset(float level) const
{
    // Whole pixels only: needle images less than a pixel tall, or a strip without images, have
    // nothing to pick from.
    if (!(frameHeight >= 1.0) || !std::isfinite(frameHeight) || !(frameCount >= 1.0) ||
        !std::isfinite(frameCount) || !(level >= 0.0f))
        return 0;
    const auto step = static_cast<int64_t>(frameHeight);

    double h = level;
    if (inverted)
        h = zeroFrame / frameCount * (1.0 - level);
    if (!(h >= 0.0))
        return 0;
    h = std::min(h, 1.0);

    double y = std::floor((frameCount - 1.0) * frameHeight * h);
    // Never past the last image that the bitmap really holds (nor past what a pixel offset can
    // be without one).
    double lastImage = 1e15;
    if (const CBitmap* strip = getBackground())
        lastImage = std::max(std::floor(strip->getHeight() / frameHeight) - 1.0, 0.0) * frameHeight;
    y = std::min(y, lastImage);
    const auto whole = static_cast<int64_t>(y);
    return static_cast<CCoord>(whole - whole % step);
}

void CVuMeterEx::drawNeedle(CDrawContext* context)
{
    const float level = detector.process(decayedLevel());
    const CCoord y = getValue() >= 0.0f ? needleOffset(level) : 0.0;
    getBackground()->draw(context, getViewSize(), CPoint(0, y), 1.0f);
}

} // namespace VSTGUI
