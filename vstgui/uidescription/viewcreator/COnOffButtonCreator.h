#pragma once

#include "vstgui/uidescription/IViewCreator.h"

namespace VSTGUI
{

/** "COnOffButton": The two-state bitmap button (no attributes of its own). */
class COnOffButtonCreator : public IViewCreator
{
public:
    std::string_view getViewName() const override { return "COnOffButton"; }
    std::string_view getBaseViewName() const override { return "CControl"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
