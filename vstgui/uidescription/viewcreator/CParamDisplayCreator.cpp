/*
 * Applies the text display look to a CParamDisplay or any view derived from it: font, colours,
 * insets and offsets, alignment, frame, rotation, style bits and precision, each only when its
 * attribute is present. create makes a 100 by 20 display.
 */
#include "vstgui/uidescription/viewcreator/CParamDisplayCreator.h"

#include "vstgui/lib/controls/CParamDisplay.h"
#include "vstgui/uidescription/viewcreator/ViewCreatorAttributes.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

CView* CParamDisplayCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CParamDisplay(CRect(0, 0, 100, 20));
}

bool CParamDisplayCreator::apply(CView* view, const UIAttributes& attributes,
                                 const IUIDescription* description) const
{
    auto* display = dynamic_cast<CParamDisplay*>(view);
    if (!display)
        return false;
    const ViewCreatorAttributes read(attributes, description);
    if (auto* font = read.font("font"))
        display->setFont(font);
    if (const auto color = read.color("font-color"))
        display->setFontColor(*color);
    if (const auto color = read.color("back-color"))
        display->setBackColor(*color);
    if (const auto color = read.color("frame-color"))
        display->setFrameColor(*color);
    if (const auto color = read.color("shadow-color"))
        display->setShadowColor(*color);
    // Insets and offsets are read as whole points; a missing one leaves the current value.
    if (const auto inset = read.point("text-inset"))
        display->setTextInset(*inset);
    if (const auto offset = read.point("text-shadow-offset"))
        display->setTextShadowOffset(*offset);
    if (const auto offset = read.point("background-offset"))
        display->setBackOffset(*offset);
    if (const auto antialias = read.flag("font-antialias"))
        display->setAntialias(*antialias);
    if (const auto align = read.alignment("text-alignment"))
        display->setHoriAlign(*align);
    if (const auto radius = read.number("round-rect-radius"))
        display->setRoundRectRadius(*radius);
    if (const auto width = read.number("frame-width"))
        display->setFrameWidth(*width);
    if (const auto rotation = read.number("text-rotation"))
    {
        // Rotation is folded into 0 up to 360 degrees: fmod keeps the sign, so -90 stays -90 and
        // then becomes 270, while 450 gives 90.
        double degrees = std::fmod(*rotation, 360.);
        if (degrees < 0.)
            degrees += 360.;
        display->setTextRotation(degrees);
    }
    const std::pair<const char*, int32_t> styles[] = {
        {"style-3D-in", k3DIn},
        {"style-3D-out", k3DOut},
        {"style-no-frame", kNoFrame},
        {"style-no-draw", kNoDrawStyle},
        {"style-no-text", kNoTextStyle},
        {"style-shadow-text", kShadowText},
        {"style-round-rect", kRoundRectStyle},
    };
    // Starting from the current style, each present flag sets or clears one bit and absent flags
    // leave it; the style is set again only if some bit changed.
    int32_t style = display->getStyle();
    for (const auto& [name, bit] : styles)
        if (const auto on = read.flag(name))
            style = *on ? (style | bit) : (style & ~bit);
    if (style != display->getStyle())
        display->setStyle(style);
    // The precision is capped at 16 before the narrowing to uint8_t, so 40 becomes 16.
    if (const auto precision = read.count("value-precision"))
        display->setPrecision(static_cast<uint8_t>(std::min(*precision, 16)));
    return true;
}

} // namespace VSTGUI
