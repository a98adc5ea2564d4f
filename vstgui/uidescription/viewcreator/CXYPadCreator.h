/*
 * Declares the creator registered under the view name "CXYPad", whose base view name is
 * "CParamDisplay". create makes the pad, and apply sets its handle bitmap.
 */
#pragma once

#include "vstgui/uidescription/IViewCreator.h"

namespace VSTGUI
{

/** "CXYPad": The two-axis pad: its handle bitmap. */
class CXYPadCreator : public IViewCreator
{
public:
    std::string_view getViewName() const override { return "CXYPad"; }
    std::string_view getBaseViewName() const override { return "CParamDisplay"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
