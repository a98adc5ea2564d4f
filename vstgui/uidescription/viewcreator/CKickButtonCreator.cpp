/*
 * Builds momentary bitmap buttons: create makes a bare CKickButton with an empty rectangle, null
 * pointers and tag -1, and apply sets its frame height and frame count when those attributes are
 * present.
 */
#include "vstgui/uidescription/viewcreator/CKickButtonCreator.h"

#include "vstgui/lib/controls/CKickButton.h"
#include "vstgui/uidescription/viewcreator/ViewCreatorAttributes.h"

namespace VSTGUI
{

CView* CKickButtonCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CKickButton(CRect(0, 0, 0, 0), nullptr, -1, nullptr);
}

bool CKickButtonCreator::apply(CView* view, const UIAttributes& attributes,
                               const IUIDescription* description) const
{
    auto* button = dynamic_cast<CKickButton*>(view);
    // Any other view class makes apply fail.
    if (!button)
        return false;
    const ViewCreatorAttributes read(attributes, description);
    if (const auto height = read.count("height-of-one-image", 1))
        button->setHeightOfOneImage(*height);
    if (const auto frames = read.count("sub-pixmaps"))
        button->setNumSubPixmaps(*frames);
    return true;
}

} // namespace VSTGUI
