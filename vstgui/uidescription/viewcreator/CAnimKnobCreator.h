#pragma once

#include "vstgui/uidescription/IViewCreator.h"

namespace VSTGUI
{

/** "CAnimKnob": The film-strip knob: frames, angles, inset and fine-drag factor. */
class CAnimKnobCreator : public IViewCreator
{
public:
    std::string_view getViewName() const override { return "CAnimKnob"; }
    std::string_view getBaseViewName() const override { return "CControl"; }
    CView* create(const UIAttributes& attributes, const IUIDescription* description) const override;
    bool apply(CView* view, const UIAttributes& attributes, const IUIDescription* description) const override;
};

} // namespace VSTGUI
