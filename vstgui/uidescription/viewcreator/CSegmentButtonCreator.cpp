/*
 * Builds segmented selectors from a UI description: create makes a 200 by 20 CSegmentButton with a
 * null pointer and tag -1, and apply sets style, selection mode, segments, text and frame look,
 * gradients and truncation from whichever attributes are present.
 */
#include "vstgui/uidescription/viewcreator/CSegmentButtonCreator.h"

#include "vstgui/lib/controls/CSegmentButton.h"
#include "vstgui/uidescription/UIValueSyntax.h"
#include "vstgui/uidescription/viewcreator/ViewCreatorAttributes.h"

namespace VSTGUI
{

CView* CSegmentButtonCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CSegmentButton(CRect(0, 0, 200, 20), nullptr, -1);
}

bool CSegmentButtonCreator::apply(CView* view, const UIAttributes& attributes,
                                  const IUIDescription* description) const
{
    auto* button = dynamic_cast<CSegmentButton*>(view);
    if (!button)
        return false;
    const ViewCreatorAttributes read(attributes, description);
    if (const auto* style = read.text("style"))
    {
        // Names are matched exactly, case included; an unknown style text leaves the current
        // style.
        if (*style == "horizontal")
            button->setStyle(CSegmentButton::Style::kHorizontal);
        else if (*style == "vertical")
            button->setStyle(CSegmentButton::Style::kVertical);
        else if (*style == "horizontal-inverse")
            button->setStyle(CSegmentButton::Style::kHorizontalInverse);
        else if (*style == "vertical-inverse")
            button->setStyle(CSegmentButton::Style::kVerticalInverse);
    }
    if (const auto* mode = read.text("selection-mode"))
    {
        // Selection modes are capitalised, unlike the styles: "single" matches nothing and leaves
        // the mode unchanged.
        if (*mode == "Single")
            button->setSelectionMode(CSegmentButton::SelectionMode::kSingle);
        else if (*mode == "Single-Toggle")
            button->setSelectionMode(CSegmentButton::SelectionMode::kSingleToggle);
        else if (*mode == "Multiple")
            button->setSelectionMode(CSegmentButton::SelectionMode::kMultiple);
    }
    if (const auto* names = read.text("segment-names"))
    {
        // A segment-names attribute replaces every segment: the old ones are removed first and
        // each listed name becomes a new segment with only its name set.
        button->removeAllSegments();
        for (auto& name : UIValueSyntax::toStringList(*names))
        {
            CSegmentButton::Segment segment;
            segment.name = std::move(name);
            button->addSegment(std::move(segment));
        }
    }
    // A null font result leaves the current font.
    if (auto* font = read.font("font"))
        button->setFont(font);
    if (const auto color = read.color("text-color"))
        button->setTextColor(*color);
    if (const auto color = read.color("text-color-highlighted"))
        button->setTextColorHighlighted(*color);
    if (const auto color = read.color("frame-color"))
        button->setFrameColor(*color);
    if (const auto width = read.number("frame-width"))
        button->setFrameWidth(*width);
    if (const auto radius = read.number("round-radius"))
        button->setRoundRadius(*radius);
    if (const auto margin = read.number("icon-text-margin"))
        button->setTextMargin(*margin);
    if (const auto align = read.alignment("text-alignment"))
        button->setTextAlignment(*align);
    // The normal and highlighted gradients are read separately, so either may be given alone.
    if (const auto gradient = read.gradient("gradient"))
        button->setGradient(*gradient);
    if (const auto gradient = read.gradient("gradient-highlighted"))
        button->setGradientHighlighted(*gradient);
    // Only "head" and "tail" truncate; any other value, including an empty one, turns truncation
    // off.
    if (const auto* mode = read.text("truncate-mode"))
        button->setTextTruncateMode(*mode == "head"   ? CTextLabel::kTruncateHead
                                    : *mode == "tail" ? CTextLabel::kTruncateTail
                                                      : CTextLabel::kTruncateNone);
    return true;
}

} // namespace VSTGUI
