/*
 * Applies the attributes every view shares: position and size, background bitmaps, transparency,
 * mouse and focus flags, autosize, tool tip and opacity. create makes an empty zero-size CView.
 * apply works on any non-null view and touches only the settings whose attributes are present.
 */
#include "vstgui/uidescription/viewcreator/CViewCreator.h"

#include "vstgui/lib/CView.h"
#include "vstgui/uidescription/viewcreator/ViewCreatorAttributes.h"

#include <algorithm>

namespace VSTGUI
{

CView* CViewCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CView(CRect(0, 0, 0, 0));
}

bool CViewCreator::apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const
{
    if (!view)
        return false;
    const ViewCreatorAttributes read(attributes, description);

    // Starting from the current rect keeps whichever of origin or size is absent; e.g. origin (10,
    // 20) alone on a 50 by 30 view gives 10,20 to 60,50.
    CRect rect = view->getViewSize();
    if (const auto origin = read.point("origin"))
        rect.moveTo(*origin);
    if (const auto size = read.point("size"))
        rect.setSize(CPoint(std::max(0., size->x), std::max(0., size->y)));
    // The view size and its mouse area are reset together, and only when the rect has actually
    // changed.
    if (rect != view->getViewSize())
    {
        view->setViewSize(rect);
        view->setMouseableArea(rect);
    }

    // A present but empty or unresolved name passes null here; an absent attribute leaves the
    // background alone.
    if (const auto bitmap = read.bitmap("bitmap"))
        view->setBackground(*bitmap);
    if (const auto bitmap = read.bitmap("disabled-bitmap"))
        view->setDisabledBackground(*bitmap);
    if (const auto transparent = read.flag("transparent"))
        view->setTransparency(*transparent);
    if (const auto enabled = read.flag("mouse-enabled"))
        view->setMouseEnabled(*enabled);
    if (const auto focus = read.flag("wants-focus"))
        view->setWantsFocus(*focus);
    if (const auto* autosize = read.text("autosize"))
    {
        // Every word found anywhere in the text adds its flag, so "left right" gives kAutosizeLeft
        // | kAutosizeRight, while text containing none of them sets kAutosizeNone.
        int32 flags = kAutosizeNone;
        const std::pair<const char*, int32> words[] = {
            {"left", kAutosizeLeft},     {"top", kAutosizeTop}, {"right", kAutosizeRight},
            {"bottom", kAutosizeBottom}, {"row", kAutosizeRow}, {"column", kAutosizeColumn},
        };
        for (const auto& [word, flag] : words)
            if (autosize->find(word) != std::string::npos)
                flags |= flag;
        view->setAutosizeFlags(flags);
    }
    if (const auto* tooltip = read.text("tooltip"))
        view->setTooltipText(tooltip->empty() ? nullptr : tooltip->c_str());
    if (const auto opacity = read.number("opacity"))
        view->setAlphaValue(static_cast<float>(std::clamp(*opacity, 0., 1.)));
    return true;
}

} // namespace VSTGUI
