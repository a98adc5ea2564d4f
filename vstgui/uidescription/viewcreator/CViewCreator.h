#pragma once

#include "vstgui/uidescription/IViewCreator.h"

namespace VSTGUI
{

/** "CView": Every view: place, size, background bitmaps, flags, tool tip and opacity. */
class CViewCreator : public IViewCreator
{
public:
    std::string_view getViewName() const override { return "CView"; }
    std::string_view getBaseViewName() const override { return ""; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
