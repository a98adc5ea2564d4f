#pragma once

#include "vstgui/lib/CColor.h"
#include "vstgui/lib/CFontDesc.h"
#include "vstgui/lib/CGradient.h"
#include "vstgui/lib/controls/CControl.h"
#include "vstgui/lib/controls/IconTextLayout.h"

namespace VSTGUI
{

// A button drawn by code: a rounded outline filled with a gradient, a frame line, an
// optional icon and a title. Kick style is momentary (notifies maximum, then minimum, when
// released inside); on/off style toggles. The highlighted look shows at the maximum.
class CTextButton : public CControl
{
public:
    enum Style
    {
        kKickStyle = 0,
        kOnOffStyle
    };
    using IconPosition = IconTextLayout::IconPosition;

    CTextButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1,
                UTF8StringPtr title = nullptr, Style style = kKickStyle);

    void setTitle(UTF8StringPtr title);
    const UTF8String& getTitle() const { return title; }
    void setFont(CFontRef font);
    CFontRef getFont() const { return font; }
    void setTextColor(const CColor& color);
    const CColor& getTextColor() const { return textColor; }
    void setTextColorHighlighted(const CColor& color);
    const CColor& getTextColorHighlighted() const { return textColorHighlighted; }
    void setFrameColor(const CColor& color);
    const CColor& getFrameColor() const { return frameColor; }
    void setFrameColorHighlighted(const CColor& color);
    const CColor& getFrameColorHighlighted() const { return frameColorHighlighted; }
    // Negative: one device pixel.
    void setFrameWidth(CCoord width);
    CCoord getFrameWidth() const { return frameWidth; }
    void setRoundRadius(CCoord radius);
    CCoord getRoundRadius() const { return roundRadius; }
    void setTextMargin(CCoord margin);
    CCoord getTextMargin() const { return textMargin; }
    void setStyle(Style style);
    Style getStyle() const { return style; }
    void setIcon(CBitmap* bitmap);
    CBitmap* getIcon() const { return icon; }
    void setIconHighlighted(CBitmap* bitmap);
    CBitmap* getIconHighlighted() const { return iconHighlighted; }
    void setIconPosition(IconPosition position);
    IconPosition getIconPosition() const { return iconPosition; }
    void setTextAlignment(CHoriTxtAlign align);
    CHoriTxtAlign getTextAlignment() const { return textAlignment; }
    void setGradient(CGradient* gradient);
    CGradient* getGradient() const { return gradient; }
    void setGradientHighlighted(CGradient* gradient);
    CGradient* getGradientHighlighted() const { return gradientHighlighted; }

    bool isHighlighted() const { return getValue() == getMax(); }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseCancel() override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;

protected:
    // The whole look in the normal or highlighted state. With `disabledIconAllowed`, a
    // mouse-disabled button with a disabled background shows that bitmap as its icon.
    void drawButton(CDrawContext* context, bool highlighted, bool disabledIconAllowed);

    UTF8String title;
    SharedPointer<CFontDesc> font;
    CColor textColor{kBlackCColor};
    CColor textColorHighlighted{kWhiteCColor};
    CColor frameColor{kBlackCColor};
    CColor frameColorHighlighted{kBlackCColor};
    CCoord frameWidth{1};
    CCoord roundRadius{6};
    CCoord textMargin{0};
    Style style{kKickStyle};
    SharedPointer<CBitmap> icon;
    SharedPointer<CBitmap> iconHighlighted;
    IconPosition iconPosition{IconTextLayout::kIconLeft};
    CHoriTxtAlign textAlignment{kCenterText};
    SharedPointer<CGradient> gradient;
    SharedPointer<CGradient> gradientHighlighted;
    float entryValue{0.f};
};

} // namespace VSTGUI
