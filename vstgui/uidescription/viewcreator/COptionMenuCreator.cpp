/*
 * Builds option menus and sets their popup and check style bits from a UI description.
 */
#include "vstgui/uidescription/viewcreator/COptionMenuCreator.h"

#include "vstgui/lib/controls/COptionMenu.h"
#include "vstgui/uidescription/viewcreator/ViewCreatorAttributes.h"

namespace VSTGUI
{

CView* COptionMenuCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new COptionMenu(CRect(0, 0, 100, 20), nullptr, -1);
}

bool COptionMenuCreator::apply(CView* view, const UIAttributes& attributes,
                               const IUIDescription* description) const
{
    auto* menu = dynamic_cast<COptionMenu*>(view);
    if (!menu)
        return false;
    const ViewCreatorAttributes read(attributes, description);
    const std::pair<const char*, int32_t> styles[] = {
        {"menu-popup-style", kPopupStyle},
        {"menu-check-style", kCheckStyle},
    };
    // Each flag present sets or clears its bit and an absent flag leaves it; for example
    // menu-check-style false on a style holding kCheckStyle clears only that bit. setStyle runs
    // only when the result differs.
    int32_t style = menu->getStyle();
    for (const auto& [name, bit] : styles)
        if (const auto on = read.flag(name))
            style = *on ? (style | bit) : (style & ~bit);
    if (style != menu->getStyle())
        menu->setStyle(style);
    return true;
}

} // namespace VSTGUI
