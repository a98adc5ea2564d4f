/*
 * Declares the creator registered under the view name "CTextLabel", whose base view name is
 * "CParamDisplay". create makes the label, and apply sets its title and truncation.
 */
#pragma once

#include "vstgui/uidescription/IViewCreator.h"

namespace VSTGUI
{

/** "CTextLabel": The static text label: title and truncation. */
class CTextLabelCreator : public IViewCreator
{
public:
    std::string_view getViewName() const override { return "CTextLabel"; }
    std::string_view getBaseViewName() const override { return "CParamDisplay"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
