#pragma once

#include "vstgui/uidescription/IViewCreator.h"

namespace VSTGUI
{

/** "CTextEdit": The editable text field: secure, immediate and double-click styles, placeholder. */
class CTextEditCreator : public IViewCreator
{
public:
    std::string_view getViewName() const override { return "CTextEdit"; }
    std::string_view getBaseViewName() const override { return "CTextLabel"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
