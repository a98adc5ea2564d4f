/*
 * Sets what every control shares from a UI description: range, default value, wheel step, and the
 * tag that links a control to a listener. create returns null, so this creator only applies
 * attributes to views made by other creators.
 */
#include "vstgui/uidescription/viewcreator/CControlCreator.h"

#include "vstgui/lib/controls/CControl.h"
#include "vstgui/uidescription/IUIDescription.h"
#include "vstgui/uidescription/UIValueSyntax.h"
#include "vstgui/uidescription/viewcreator/ViewCreatorAttributes.h"

namespace VSTGUI
{

CView* CControlCreator::create(const UIAttributes&, const IUIDescription*) const
{
    return nullptr;
}

bool CControlCreator::apply(CView* view, const UIAttributes& attributes,
                            const IUIDescription* description) const
{
    auto* control = dynamic_cast<CControl*>(view);
    if (!control)
        return false;
    const ViewCreatorAttributes read(attributes, description);
    if (const auto value = read.value("default-value"))
        control->setDefaultValue(*value);
    if (const auto value = read.value("min-value"))
        control->setMin(*value);
    if (const auto value = read.value("max-value"))
        control->setMax(*value);
    if (const auto value = read.value("wheel-inc-value"))
        control->setWheelInc(*value);

    // The tag comes last, so that the listener hears of it with the control's range in place.
    if (const auto* name = read.text("control-tag"))
    {
        // An empty control-tag detaches the control: listener cleared, tag -1, and the early
        // return ends apply there.
        if (name->empty())
        {
            control->setListener(nullptr);
            control->setTag(-1);
            return true;
        }
        // A name the description knows gives its tag; otherwise a number found by
        // UIValueSyntax::leadingInteger is used. A listener is looked up only when a tag was found
        // and a description exists, so a name resolving to nothing sets tag -1 but leaves the
        // current listener in place.
        int32_t tag = description ? description->getTagForName(name->c_str()) : -1;
        if (tag == -1)
            if (const auto number = UIValueSyntax::leadingInteger(*name))
                tag = *number;
        if (tag != -1 && description)
            control->setListener(description->getControlListener(name->c_str()));
        control->setTag(tag);
    }
    return true;
}

} // namespace VSTGUI
