#pragma once

#include "vstgui/uidescription/IViewCreator.h"

namespace VSTGUI
{

/** "CParamDisplay": The text display look shared by labels, text edits, menus and pads. */
class CParamDisplayCreator : public IViewCreator
{
public:
    std::string_view getViewName() const override { return "CParamDisplay"; }
    std::string_view getBaseViewName() const override { return "CControl"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
