#pragma once

#include "vstgui/uidescription/IViewCreator.h"

namespace VSTGUI
{

/** "CKickButton": The momentary bitmap button: frame height and count. */
class CKickButtonCreator : public IViewCreator
{
public:
    std::string_view getViewName() const override { return "CKickButton"; }
    std::string_view getBaseViewName() const override { return "CControl"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
