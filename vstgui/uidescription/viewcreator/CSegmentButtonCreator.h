#pragma once

#include "vstgui/uidescription/IViewCreator.h"

namespace VSTGUI
{

/** "CSegmentButton": The segmented selector: style, selection mode, segment names and look. */
class CSegmentButtonCreator : public IViewCreator
{
public:
    std::string_view getViewName() const override { return "CSegmentButton"; }
    std::string_view getBaseViewName() const override { return "CControl"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
