/*
 * Builds plain view containers and applies their background colour and its draw style. create
 * makes a 100 by 100 container. apply accepts any view that answers asViewContainer, so derived
 * containers work too, and it changes only the settings whose attributes are present.
 */
#include "vstgui/uidescription/viewcreator/CViewContainerCreator.h"

#include "vstgui/lib/CViewContainer.h"
#include "vstgui/uidescription/viewcreator/ViewCreatorAttributes.h"

namespace VSTGUI
{

CView* CViewContainerCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CViewContainer(CRect(0, 0, 100, 100));
}

bool CViewContainerCreator::apply(CView* view, const UIAttributes& attributes,
                                  const IUIDescription* description) const
{
    // Null is checked before the call, so a null view returns false rather than being
    // dereferenced.
    auto* container = view ? view->asViewContainer() : nullptr;
    if (!container)
        return false;
    const ViewCreatorAttributes read(attributes, description);
    // The colour is set only when the description resolves the name; an unknown name leaves the
    // current background.
    if (const auto color = read.color("background-color"))
        container->setBackgroundColor(*color);
    if (const auto* style = read.text("background-color-draw-style"))
    {
        // Names must match exactly; an unrecognised style string leaves the current draw style
        // unchanged.
        if (*style == "stroked")
            container->setBackgroundColorDrawStyle(kDrawStroked);
        else if (*style == "filled")
            container->setBackgroundColorDrawStyle(kDrawFilled);
        else if (*style == "filled and stroked")
            container->setBackgroundColorDrawStyle(kDrawFilledAndStroked);
    }
    return true;
}

} // namespace VSTGUI
