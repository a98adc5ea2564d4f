#pragma once

#include "vstgui/uidescription/IViewCreator.h"

namespace VSTGUI
{

/** "CSlider": Horizontal and vertical sliders (one class name, chosen by orientation). */
class CSliderCreator : public IViewCreator
{
public:
    std::string_view getViewName() const override { return "CSlider"; }
    std::string_view getBaseViewName() const override { return "CControl"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
