#pragma once

#include "vstgui/uidescription/IViewCreator.h"

namespace VSTGUI
{

/** "CTextButton": The drawn push button: title, colours, gradients, icons and style. */
class CTextButtonCreator : public IViewCreator
{
public:
    std::string_view getViewName() const override { return "CTextButton"; }
    std::string_view getBaseViewName() const override { return "CControl"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
