/*
 * Builds text buttons from a UI description: create makes a 100 by 20 CTextButton in kick style
 * with null pointers and tag -1, and apply sets title, font, colours, frame, style, icons, icon
 * position, alignment and gradients when their attributes are present.
 */
#include "vstgui/uidescription/viewcreator/CTextButtonCreator.h"

#include "vstgui/lib/controls/CTextButton.h"
#include "vstgui/uidescription/viewcreator/ViewCreatorAttributes.h"

namespace VSTGUI
{

CView* CTextButtonCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CTextButton(CRect(0, 0, 100, 20), nullptr, -1, nullptr, CTextButton::kKickStyle);
}

bool CTextButtonCreator::apply(CView* view, const UIAttributes& attributes,
                               const IUIDescription* description) const
{
    auto* button = dynamic_cast<CTextButton*>(view);
    if (!button)
        return false;
    const ViewCreatorAttributes read(attributes, description);
    if (const auto* title = read.text("title"))
        button->setTitle(title->c_str());
    if (auto* font = read.font("font"))
        button->setFont(font);
    if (const auto color = read.color("text-color"))
        button->setTextColor(*color);
    if (const auto color = read.color("text-color-highlighted"))
        button->setTextColorHighlighted(*color);
    if (const auto color = read.color("frame-color"))
        button->setFrameColor(*color);
    if (const auto color = read.color("frame-color-highlighted"))
        button->setFrameColorHighlighted(*color);
    // Frame width, round radius and icon margin are passed on as read, with no limits applied
    // here.
    if (const auto width = read.number("frame-width"))
        button->setFrameWidth(*width);
    if (const auto radius = read.number("round-radius"))
        button->setRoundRadius(*radius);
    if (const auto margin = read.number("icon-text-margin"))
        button->setTextMargin(*margin);
    // kick-style false switches the button to on-off style; an absent flag keeps the style it
    // already has.
    if (const auto kick = read.flag("kick-style"))
        button->setStyle(*kick ? CTextButton::kKickStyle : CTextButton::kOnOffStyle);
    // Icons for the normal and highlighted states are read separately, so either may be given
    // alone.
    if (const auto icon = read.bitmap("icon"))
        button->setIcon(*icon);
    if (const auto icon = read.bitmap("icon-highlighted"))
        button->setIconHighlighted(*icon);
    if (const auto* position = read.text("icon-position"))
    {
        // Positions must match these texts exactly; any other value leaves the icon position
        // unchanged.
        if (*position == "left")
            button->setIconPosition(IconTextLayout::kIconLeft);
        else if (*position == "center above text")
            button->setIconPosition(IconTextLayout::kIconCenterAbove);
        else if (*position == "center below text")
            button->setIconPosition(IconTextLayout::kIconCenterBelow);
        else if (*position == "right")
            button->setIconPosition(IconTextLayout::kIconRight);
    }
    if (const auto align = read.alignment("text-alignment"))
        button->setTextAlignment(*align);

    // Both gradients are read before either is set, because the colour form below is used only
    // when neither is present; a single given gradient suppresses it entirely.
    const auto gradient = read.gradient("gradient");
    const auto highlighted = read.gradient("gradient-highlighted");
    if (gradient)
        button->setGradient(*gradient);
    if (highlighted)
        button->setGradientHighlighted(*highlighted);
    if (!gradient && !highlighted)
    {
        // The older form: four colours, honoured only when all are given.
        const auto start = read.color("gradient-start-color");
        const auto end = read.color("gradient-end-color");
        const auto startHighlighted = read.color("gradient-start-color-highlighted");
        const auto endHighlighted = read.color("gradient-end-color-highlighted");
        // Each colour pair becomes a gradient from offset 0 with the start colour to offset 1 with
        // the end colour, one for the normal state and one for the highlighted state.
        if (start && end && startHighlighted && endHighlighted)
        {
            button->setGradient(owned(CGradient::create(0., 1., *start, *end)));
            button->setGradientHighlighted(
                owned(CGradient::create(0., 1., *startHighlighted, *endHighlighted)));
        }
    }
    return true;
}

} // namespace VSTGUI
