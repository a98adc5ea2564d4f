/*
 * Makes a 20 by 20 COnOffButton with null pointers and tag -1; apply only checks the view's class,
 * since the button reads no attributes here.
 */
#include "vstgui/uidescription/viewcreator/COnOffButtonCreator.h"

#include "vstgui/lib/controls/COnOffButton.h"

namespace VSTGUI
{

CView* COnOffButtonCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new COnOffButton(CRect(0, 0, 20, 20), nullptr, -1, nullptr);
}

bool COnOffButtonCreator::apply(CView* view, const UIAttributes&, const IUIDescription*) const
{
    return dynamic_cast<COnOffButton*>(view) != nullptr;
}

} // namespace VSTGUI
