#pragma once

#include "vstgui/uidescription/IViewCreator.h"

namespace VSTGUI
{

/** "CViewContainer": A view container with its background colour and draw style. */
class CViewContainerCreator : public IViewCreator
{
public:
    std::string_view getViewName() const override { return "CViewContainer"; }
    std::string_view getBaseViewName() const override { return "CView"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
