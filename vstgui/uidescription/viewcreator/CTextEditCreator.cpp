/*
 * Builds editable text fields and applies their secure, immediate-change and double-click styles
 * and their placeholder. create makes a 100 by 20 field at the origin. apply changes only the
 * settings whose attributes are present.
 */
#include "vstgui/uidescription/viewcreator/CTextEditCreator.h"

#include "vstgui/lib/controls/CTextEdit.h"
#include "vstgui/uidescription/viewcreator/ViewCreatorAttributes.h"

namespace VSTGUI
{

CView* CTextEditCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return new CTextEdit(CRect(0, 0, 100, 20), nullptr, -1);
}

bool CTextEditCreator::apply(CView* view, const UIAttributes& attributes,
                             const IUIDescription* description) const
{
    // Returns false for any view that is not a CTextEdit, so that view receives no settings.
    auto* edit = dynamic_cast<CTextEdit*>(view);
    if (!edit)
        return false;
    const ViewCreatorAttributes read(attributes, description);
    if (const auto secure = read.flag("secure-style"))
        edit->setSecureStyle(*secure);
    if (const auto immediate = read.flag("immediate-text-change"))
        edit->setImmediateTextChange(*immediate);
    // Only the double-click bit changes and the other style bits are kept: true ORs
    // kDoubleClickStyle in, and false masks it out with its complement.
    if (const auto doubleClick = read.flag("style-doubleclick"))
        edit->setStyle(*doubleClick ? (edit->getStyle() | kDoubleClickStyle)
                                    : (edit->getStyle() & ~kDoubleClickStyle));
    if (const auto* placeholder = read.text("placeholder-title"))
        edit->setPlaceholderString(*placeholder);
    return true;
}

} // namespace VSTGUI
