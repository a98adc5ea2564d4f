#pragma once

#include "vstgui/uidescription/IViewCreator.h"

namespace VSTGUI
{

/** "CVuMeter": The bitmap level meter: off image, LED count, orientation and decay. */
class CVuMeterCreator : public IViewCreator
{
public:
    std::string_view getViewName() const override { return "CVuMeter"; }
    std::string_view getBaseViewName() const override { return "CControl"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
