#pragma once

#include "vstgui/lib/controls/IControlListener.h"
#include "vstgui/lib/vstguifwd.h"

#include <cstdint>

namespace VSTGUI
{

class IUIDescription;
class UIAttributes;

/** The object a GUI description is built with. It hears every control that the description gives a
    tag (as an IControlListener) and may take part in building: it can make views itself, replace or
    inspect what was made, remap tags and listeners, and hand out sub-controllers for parts of the
    tree. Every hook has a default, so a controller overrides only what it needs. */
class IController : public IControlListener
{
public:
    /** The tag for a control-tag name; `registeredTag` is what the description's table gives (-1
        when the name is not in it). */
    virtual int32_t getTagForName(UTF8StringPtr /*name*/, int32_t registeredTag) const
    {
        return registeredTag;
    }
    /** The listener a control with this control-tag name gets. */
    virtual IControlListener* getControlListener(UTF8StringPtr /*controlTagName*/) { return this; }
    /** Offered every element's attributes before the description makes a view of its class; a
        returned view (with one reference, which the description takes over) is used instead. */
    virtual CView* createView(const UIAttributes& /*attributes*/, const IUIDescription* /*description*/)
    {
        return nullptr;
    }
    /** Called for every view made inside this controller's part of the tree, after its children;
        the answer replaces the view (null drops it). A different view returned here must carry one
        reference for the description, which releases the original. */
    virtual CView* verifyView(CView* view, const UIAttributes& /*attributes*/,
                              const IUIDescription* /*description*/)
    {
        return view;
    }
    /** A controller for the element tree below an element with a "sub-controller" attribute, or
        null. The view made for that element owns the returned controller and deletes it when the
        view goes. */
    virtual IController* createSubController(UTF8StringPtr /*name*/, const IUIDescription* /*description*/)
    {
        return nullptr;
    }
};

} // namespace VSTGUI
