/*
 * Builds view switch containers and applies their template names, their switch control and their
 * animation time. create gives the container the description and that description's controller,
 * which it uses to build its pages later. apply stores the names as a list and resolves the
 * control's name to a tag through the description.
 */
#include "vstgui/uidescription/viewcreator/UIViewSwitchContainerCreator.h"

#include "vstgui/uidescription/IUIDescription.h"
#include "vstgui/uidescription/UIValueSyntax.h"
#include "vstgui/uidescription/UIViewSwitchContainer.h"
#include "vstgui/uidescription/viewcreator/ViewCreatorAttributes.h"

namespace VSTGUI
{

CView* UIViewSwitchContainerCreator::create(const UIAttributes&, const IUIDescription* description) const
{
    auto* container = new UIViewSwitchContainer(CRect(0, 0, 100, 100));
    // Pages are built later, with the controller of the place where the container was made.
    container->setDescription(description, description ? description->getController() : nullptr);
    return container;
}

bool UIViewSwitchContainerCreator::apply(CView* view, const UIAttributes& attributes,
                                         const IUIDescription* description) const
{
    auto* container = dynamic_cast<UIViewSwitchContainer*>(view);
    if (!container)
        return false;
    const ViewCreatorAttributes read(attributes, description);
    // UIValueSyntax::toStringList splits the single attribute value into the list of template
    // names.
    if (const auto* names = read.text("template-names"))
        container->setTemplateNames(UIValueSyntax::toStringList(*names));
    // An empty name, or a missing description, gives tag -1; otherwise the tag is whatever
    // getTagForName answers.
    if (const auto* name = read.text("template-switch-control"))
        container->setSwitchControlTag(
            description && !name->empty() ? description->getTagForName(name->c_str()) : -1);
    // count's default minimum of 0 keeps the time non-negative, so the cast to uint32_t cannot
    // wrap; e.g. -50 becomes 0.
    if (const auto time = read.count("animation-time"))
        container->setAnimationTime(static_cast<uint32_t>(*time));
    return true;
}

} // namespace VSTGUI
