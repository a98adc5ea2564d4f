/*
 * Builds 60 by 60 two-axis pads and sets their handle bitmap. apply returns false for any view
 * that is not a CXYPad.
 */
#include "vstgui/uidescription/viewcreator/CXYPadCreator.h"

#include "vstgui/lib/controls/CXYPad.h"
#include "vstgui/uidescription/viewcreator/ViewCreatorAttributes.h"

namespace VSTGUI
{

CView* CXYPadCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CXYPad(CRect(0, 0, 60, 60));
}

bool CXYPadCreator::apply(CView* view, const UIAttributes& attributes,
                          const IUIDescription* description) const
{
    auto* pad = dynamic_cast<CXYPad*>(view);
    if (!pad)
        return false;
    const ViewCreatorAttributes read(attributes, description);
    // A present but empty or unknown name passes null; an absent attribute leaves the handle as it
    // was.
    if (const auto bitmap = read.bitmap("handle-bitmap"))
        pad->setHandleBitmap(*bitmap);
    return true;
}

} // namespace VSTGUI
