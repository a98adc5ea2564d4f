#pragma once

#include "vstgui/uidescription/IViewCreator.h"

namespace VSTGUI
{

/** "UIViewSwitchContainer": A container that shows one of several templates, chosen by a control. */
class UIViewSwitchContainerCreator : public IViewCreator
{
public:
    std::string_view getViewName() const override { return "UIViewSwitchContainer"; }
    std::string_view getBaseViewName() const override { return "CViewContainer"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
