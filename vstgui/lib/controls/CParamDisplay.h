#pragma once

#include "vstgui/lib/CColor.h"
#include "vstgui/lib/CFontDesc.h"
#include "vstgui/lib/CPoint.h"
#include "vstgui/lib/controls/CControl.h"

#include <functional>
#include <string>
#include <string_view>

namespace VSTGUI
{

// Shows a control's value as text over a filled, framed (or bitmap) back. The base of
// the text label, text edit, option menu and XY pad. Ignores the mouse and the wheel.
class CParamDisplay : public CControl
{
public:
    // Formats the value; answer false to fall back to the fixed-decimals text.
    using ValueToStringFunction =
        std::function<bool(float value, std::string& result, CParamDisplay* display)>;

    explicit CParamDisplay(const CRect& size, CBitmap* backgroundBitmap = nullptr, int32_t style = 0);

    virtual void setFont(CFontRef font);
    CFontRef getFont() const { return font; }
    virtual void setFontColor(const CColor& color);
    const CColor& getFontColor() const { return fontColor; }
    virtual void setBackColor(const CColor& color);
    const CColor& getBackColor() const { return backColor; }
    virtual void setFrameColor(const CColor& color);
    const CColor& getFrameColor() const { return frameColor; }
    virtual void setShadowColor(const CColor& color);
    const CColor& getShadowColor() const { return shadowColor; }

    virtual void setTextInset(const CPoint& inset);
    const CPoint& getTextInset() const { return textInset; }
    virtual void setTextShadowOffset(const CPoint& offset);
    const CPoint& getTextShadowOffset() const { return shadowTextOffset; }
    virtual void setBackOffset(const CPoint& offset);
    const CPoint& getBackOffset() const { return backOffset; }
    virtual void setAntialias(bool state);
    bool getAntialias() const { return antialias; }
    virtual void setHoriAlign(CHoriTxtAlign align);
    CHoriTxtAlign getHoriAlign() const { return horiTxtAlign; }
    virtual void setRoundRectRadius(const CCoord& radius);
    CCoord getRoundRectRadius() const { return roundRectRadius; }
    // Negative: one device pixel.
    virtual void setFrameWidth(const CCoord& width);
    CCoord getFrameWidth() const { return frameWidth; }
    // Degrees, wrapped into 0...360; the text turns about the text rectangle's centre.
    virtual void setTextRotation(double degrees);
    double getTextRotation() const { return textRotation; }

    virtual void setStyle(int32_t style);
    int32_t getStyle() const { return style; }
    virtual void setPrecision(uint8_t precision);
    uint8_t getPrecision() const { return valuePrecision; }

    void setValueToStringFunction(ValueToStringFunction function);
    // The text drawn for the current value.
    std::string getValueText() const;

    void draw(CDrawContext* context) override;

protected:
    // Back fill, frame or 3D lines, or the background bitmap (or `newBack` when given).
    virtual void drawBack(CDrawContext* context, CBitmap* newBack = nullptr);
    // The text in the text rectangle with shadow, alignment and rotation.
    virtual void drawPlatformText(CDrawContext* context, std::string_view text);
    void drawPlatformText(CDrawContext* context, std::string_view text, const CRect& rect);
    CCoord resolvedFrameWidth(CDrawContext* context) const;
    bool drawsFrame() const;

    ValueToStringFunction valueToString;
    SharedPointer<CFontDesc> font;
    CColor fontColor{kWhiteCColor};
    CColor backColor{kBlackCColor};
    CColor frameColor{kBlackCColor};
    CColor shadowColor{kRedCColor};
    CPoint textInset{0, 0};
    CPoint shadowTextOffset{1, 1};
    CPoint backOffset{0, 0};
    CHoriTxtAlign horiTxtAlign{kCenterText};
    CCoord roundRectRadius{6};
    CCoord frameWidth{1};
    double textRotation{0};
    int32_t style{0};
    uint8_t valuePrecision{2};
    bool antialias{true};
};

} // namespace VSTGUI
