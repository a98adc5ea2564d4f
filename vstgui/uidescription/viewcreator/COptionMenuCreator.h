#pragma once

#include "vstgui/uidescription/IViewCreator.h"

namespace VSTGUI
{

/** "COptionMenu": The option menu: popup and check styles (entries come from code). */
class COptionMenuCreator : public IViewCreator
{
public:
    std::string_view getViewName() const override { return "COptionMenu"; }
    std::string_view getBaseViewName() const override { return "CParamDisplay"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
