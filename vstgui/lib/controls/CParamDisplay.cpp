/*
 * Draws a control's value as text over either a background bitmap or a filled, optionally framed
 * rectangle. The setters store a look setting and mark the view dirty so it is redrawn. draw()
 * runs drawBack() and then drawPlatformText() on getValueText(), which uses the value-to-string
 * function when it succeeds and otherwise prints the value with fixed precision. Style bits choose
 * a round rectangle, 3D edges or no frame, shadowed text, and skipping the text or all drawing.
 */
#include "vstgui/lib/controls/CParamDisplay.h"

#include "vstgui/lib/CBitmap.h"
#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/CGraphicsPath.h"

#include <cmath>
#include <cstdio>

namespace VSTGUI
{

CParamDisplay::CParamDisplay(const CRect& size, CBitmap* backgroundBitmap, int32_t s)
    : CControl(size, nullptr, -1, backgroundBitmap), font(kNormalFont), style(s)
{
    setWantsFocus(false);
}

void CParamDisplay::setFont(CFontRef f)
{
    // A null font keeps the current one, but the view is still marked dirty.
    if (f)
        font = f;
    setDirty();
}

void CParamDisplay::setFontColor(const CColor& color)
{
    fontColor = color;
    setDirty();
}

void CParamDisplay::setBackColor(const CColor& color)
{
    backColor = color;
    setDirty();
}

void CParamDisplay::setFrameColor(const CColor& color)
{
    frameColor = color;
    setDirty();
}

void CParamDisplay::setShadowColor(const CColor& color)
{
    shadowColor = color;
    setDirty();
}

void CParamDisplay::setTextInset(const CPoint& inset)
{
    textInset = inset;
    setDirty();
}

void CParamDisplay::setTextShadowOffset(const CPoint& offset)
{
    shadowTextOffset = offset;
    setDirty();
}

void CParamDisplay::setBackOffset(const CPoint& offset)
{
    backOffset = offset;
    setDirty();
}

void CParamDisplay::setAntialias(bool state)
{
    antialias = state;
    setDirty();
}

void CParamDisplay::setHoriAlign(CHoriTxtAlign align)
{
    horiTxtAlign = align;
    setDirty();
}

void CParamDisplay::setRoundRectRadius(const CCoord& radius)
{
    roundRectRadius = radius;
    setDirty();
}

void CParamDisplay::setFrameWidth(const CCoord& width)
{
    frameWidth = width;
    setDirty();
}

void CParamDisplay::setTextRotation(double degrees)
{
    // Rotation is kept in [0, 360): non-finite input becomes 0, -90 becomes 270 and 725 becomes 5.
    if (!std::isfinite(degrees))
        degrees = 0;
    degrees = std::fmod(degrees, 360.);
    if (degrees < 0)
        degrees += 360.;
    textRotation = degrees;
    setDirty();
}

void CParamDisplay::setStyle(int32_t s)
{
    style = s;
    setDirty();
}

void CParamDisplay::setPrecision(uint8_t precision)
{
    valuePrecision = precision;
    setDirty();
}

void CParamDisplay::setValueToStringFunction(ValueToStringFunction function)
{
    valueToString = std::move(function);
    setDirty();
}

std::string CParamDisplay::getValueText() const
{
    std::string text;
    // When the function returns false its text is dropped and the fixed-precision format is used.
    if (valueToString && valueToString(getValue(), text, const_cast<CParamDisplay*>(this)))
        return text;
    char buffer[64];
    // Precision is capped at 30 digits, and snprintf cuts off anything past the 64-byte buffer.
    std::snprintf(buffer, sizeof(buffer), "%.*f", static_cast<int>(std::min<uint8_t>(valuePrecision, 30)),
                  static_cast<double>(getValue()));
    return buffer;
}

void CParamDisplay::draw(CDrawContext* context)
{
    // kNoDrawStyle draws nothing but still clears the dirty flag.
    if (style & kNoDrawStyle)
    {
        setDirty(false);
        return;
    }
    drawBack(context);
    drawPlatformText(context, getValueText());
    setDirty(false);
}

CCoord CParamDisplay::resolvedFrameWidth(CDrawContext* context) const
{
    // A negative frame width means one hairline of the current context.
    return frameWidth < 0 ? context->getHairlineSize() : frameWidth;
}

bool CParamDisplay::drawsFrame() const
{
    // A frame line is drawn only when none of the 3D or kNoFrame bits are set.
    return (style & (k3DIn | k3DOut | kNoFrame)) == 0;
}

void CParamDisplay::drawBack(CDrawContext* context, CBitmap* newBack)
{
    CBitmap* back = newBack ? newBack : getBackground();
    // A background bitmap replaces the fill, the frame and the 3D edges; transparency skips them
    // as well.
    if (back)
    {
        back->draw(context, getViewSize(), backOffset);
        return;
    }
    if (getTransparency())
        return;

    const CCoord lineWidth = resolvedFrameWidth(context);
    context->saveGlobalState();
    context->setLineWidth(lineWidth);
    context->setLineStyle(kLineSolid);
    context->setFillColor(backColor);
    context->setFrameColor(frameColor);

    if (style & kRoundRectStyle)
    {
        CRect outline = getViewSize();
        // Insetting by half the line width keeps the stroke inside the view, for example a width
        // of 2 puts the outline 1 in from each edge.
        outline.inset(lineWidth / 2., lineWidth / 2.);
        auto path = owned(context->createGraphicsPath());
        path->addRoundRect(outline, roundRectRadius);
        context->setDrawMode(kAntiAliasing);
        context->drawGraphicsPath(path, CGraphicsPath::kFilled);
        if (drawsFrame() && lineWidth > 0)
            context->drawGraphicsPath(path, CGraphicsPath::kStroked);
    }
    else
    {
        CRect rect = getViewSize();
        context->setDrawMode(kAliasing);
        if (drawsFrame() && lineWidth > 0)
        {
            rect.inset(lineWidth / 2., lineWidth / 2.);
            context->drawRect(rect, kDrawFilledAndStroked);
        }
        else
            context->drawRect(rect, kDrawFilled);
    }

    // k3DIn draws the top and left edges in the back color and the bottom and right in the frame
    // color, k3DOut swaps them, and k3DIn wins when both are set.
    if (style & (k3DIn | k3DOut))
    {
        CRect r = getViewSize();
        r.inset(lineWidth / 2., lineWidth / 2.);
        const CColor topLeft = (style & k3DIn) ? backColor : frameColor;
        const CColor bottomRight = (style & k3DIn) ? frameColor : backColor;
        context->setDrawMode(kAliasing);
        context->setFrameColor(topLeft);
        context->drawLines({{r.getBottomLeft(), r.getTopLeft()}, {r.getTopLeft(), r.getTopRight()}});
        context->setFrameColor(bottomRight);
        context->drawLines({{r.getTopRight(), r.getBottomRight()}, {r.getBottomRight(), r.getBottomLeft()}});
    }
    context->restoreGlobalState();
}

void CParamDisplay::drawPlatformText(CDrawContext* context, std::string_view text)
{
    CRect textRect = getViewSize();
    textRect.inset(textInset);
    drawPlatformText(context, text, textRect);
}

void CParamDisplay::drawPlatformText(CDrawContext* context, std::string_view text, const CRect& textRect)
{
    // kNoTextStyle or empty text draws nothing.
    if ((style & kNoTextStyle) || text.empty())
        return;

    context->saveGlobalState();
    CRect clip;
    context->getClipRect(clip);
    CRect newClip = textRect;
    // The clip becomes the overlap of the text rect and the current clip, so text stays inside
    // both.
    newClip.bound(clip);
    context->setClipRect(newClip);
    context->setFont(font);

    {
        CGraphicsTransform rotation;
        // The rotation turns around the text rect's center and applies while `transform` lives,
        // which the inner block ends before the global state is restored.
        if (textRotation != 0)
            rotation.rotate(textRotation, textRect.getCenter());
        CDrawContext::Transform transform(*context, rotation);

        // The shadow is drawn first so the main text lands on top of it.
        if (style & kShadowText)
        {
            CRect shadowRect = textRect;
            shadowRect.offset(shadowTextOffset);
            context->setFontColor(shadowColor);
            context->drawString(text, shadowRect, horiTxtAlign, antialias);
        }
        context->setFontColor(fontColor);
        context->drawString(text, textRect, horiTxtAlign, antialias);
    }
    context->restoreGlobalState();
}

} // namespace VSTGUI
