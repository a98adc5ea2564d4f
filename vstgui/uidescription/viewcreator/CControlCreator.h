#pragma once

#include "vstgui/uidescription/IViewCreator.h"

namespace VSTGUI
{

/** "CControl": The value range, default, wheel step and the control tag with its listener (no view of its
 * own). */
class CControlCreator : public IViewCreator
{
public:
    std::string_view getViewName() const override { return "CControl"; }
    std::string_view getBaseViewName() const override { return "CView"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
