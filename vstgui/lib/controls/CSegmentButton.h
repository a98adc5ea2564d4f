#pragma once

#include "vstgui/lib/CColor.h"
#include "vstgui/lib/CFontDesc.h"
#include "vstgui/lib/CGradient.h"
#include "vstgui/lib/controls/CControl.h"
#include "vstgui/lib/controls/CTextLabel.h"
#include "vstgui/lib/controls/IconTextLayout.h"

#include <limits>
#include <vector>

namespace VSTGUI
{

// A row (or column) of segments, each a clickable part of one rounded outline. In the
// single modes the value selects one segment: segment i of n is normalized i / (n - 1);
// in the multiple mode the value is a bit set with bit i for segment i.
//
// A new segment button has no segments; whoever creates it adds them.
class CSegmentButton : public CControl
{
public:
    enum class Style
    {
        kHorizontal,
        kVertical,
        kHorizontalInverse,
        kVerticalInverse
    };
    enum class SelectionMode
    {
        kSingle,
        kSingleToggle,
        kMultiple
    };

    struct Segment
    {
        UTF8String name;
        SharedPointer<CBitmap> icon;
        SharedPointer<CBitmap> iconHighlighted;
        SharedPointer<CBitmap> backgroundBitmap;
        SharedPointer<CBitmap> backgroundHighlighted;
        IconTextLayout::IconPosition iconPosition{IconTextLayout::kIconLeft};
        CRect rect; // set by the button
    };
    using Segments = std::vector<Segment>;

    static constexpr uint32_t kPushBack = std::numeric_limits<uint32_t>::max();
    static constexpr uint32_t kNoSegment = std::numeric_limits<uint32_t>::max();
    static constexpr size_t kMaxMultipleSegments = 32;

    CSegmentButton(const CRect& size, IControlListener* listener = nullptr, int32_t tag = -1);

    // Segments. Adding beyond 32 in the multiple mode is refused (answers false).
    bool addSegment(Segment segment, uint32_t index = kPushBack);
    void removeSegment(uint32_t index);
    void removeAllSegments();
    const Segments& getSegments() const { return segments; }

    void setStyle(Style style);
    Style getStyle() const { return style; }
    void setSelectionMode(SelectionMode mode);
    SelectionMode getSelectionMode() const { return selectionMode; }

    // Single modes: the segment the value selects (kNoSegment when none).
    uint32_t getSelectedSegment() const;
    // Selects one segment (single modes), without notifying.
    void setSelectedSegment(uint32_t index);
    // Whether the current value selects segment `index` (any mode).
    bool isSegmentSelected(uint32_t index) const;
    // Multiple mode: selects or deselects one segment, without notifying.
    void selectSegment(uint32_t index, bool state);

    void setGradient(CGradient* gradient);
    CGradient* getGradient() const { return gradient; }
    void setGradientHighlighted(CGradient* gradient);
    CGradient* getGradientHighlighted() const { return gradientHighlighted; }
    void setFrameColor(const CColor& color);
    const CColor& getFrameColor() const { return frameColor; }
    // Negative: one device pixel; 0: no lines.
    void setFrameWidth(CCoord width);
    CCoord getFrameWidth() const { return frameWidth; }
    void setRoundRadius(CCoord radius);
    CCoord getRoundRadius() const { return roundRadius; }
    void setFont(CFontRef font);
    CFontRef getFont() const { return font; }
    void setTextAlignment(CHoriTxtAlign align);
    CHoriTxtAlign getTextAlignment() const { return textAlignment; }
    void setTextMargin(CCoord margin);
    CCoord getTextMargin() const { return textMargin; }
    void setTextColor(const CColor& color);
    const CColor& getTextColor() const { return textColor; }
    void setTextColorHighlighted(const CColor& color);
    const CColor& getTextColorHighlighted() const { return textColorHighlighted; }
    void setTextTruncateMode(CTextLabel::TextTruncateMode mode);
    CTextLabel::TextTruncateMode getTextTruncateMode() const { return truncateMode; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;

protected:
    void viewSizeChanged(const CRect& oldSize) override;
    void updateSegmentSizes();
    bool isHorizontal() const { return style == Style::kHorizontal || style == Style::kHorizontalInverse; }
    bool isInverse() const { return style == Style::kHorizontalInverse || style == Style::kVerticalInverse; }
    void updateMultipleRange();
    // Begin edit, select, notify, end edit.
    void changeSelection(uint32_t index);

    Segments segments;
    Style style{Style::kHorizontal};
    SelectionMode selectionMode{SelectionMode::kSingle};
    SharedPointer<CGradient> gradient;
    SharedPointer<CGradient> gradientHighlighted;
    SharedPointer<CFontDesc> font;
    CColor frameColor{kBlackCColor};
    CColor textColor{kBlackCColor};
    CColor textColorHighlighted{kWhiteCColor};
    CCoord frameWidth{1};
    CCoord roundRadius{5};
    CCoord textMargin{0};
    CHoriTxtAlign textAlignment{kCenterText};
    CTextLabel::TextTruncateMode truncateMode{CTextLabel::kTruncateNone};
};

} // namespace VSTGUI
