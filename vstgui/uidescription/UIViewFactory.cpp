/*
 * Maps view class names to the creators that build views and set their attributes. The one shared
 * factory registers every built-in creator on first use. createView picks the creator named by the
 * "class" attribute and otherwise falls back to the CViewContainer creator. applyAttributes then
 * walks from that creator through each base creator, so every layer sets its own attributes.
 */
#include "vstgui/uidescription/UIViewFactory.h"

#include "vstgui/lib/CView.h"
#include "vstgui/uidescription/IViewCreator.h"
#include "vstgui/uidescription/UIAttributes.h"
#include "vstgui/uidescription/viewcreator/CAnimKnobCreator.h"
#include "vstgui/uidescription/viewcreator/CControlCreator.h"
#include "vstgui/uidescription/viewcreator/CKickButtonCreator.h"
#include "vstgui/uidescription/viewcreator/COnOffButtonCreator.h"
#include "vstgui/uidescription/viewcreator/COptionMenuCreator.h"
#include "vstgui/uidescription/viewcreator/CParamDisplayCreator.h"
#include "vstgui/uidescription/viewcreator/CSegmentButtonCreator.h"
#include "vstgui/uidescription/viewcreator/CSliderCreator.h"
#include "vstgui/uidescription/viewcreator/CTextButtonCreator.h"
#include "vstgui/uidescription/viewcreator/CTextEditCreator.h"
#include "vstgui/uidescription/viewcreator/CTextLabelCreator.h"
#include "vstgui/uidescription/viewcreator/CViewContainerCreator.h"
#include "vstgui/uidescription/viewcreator/CViewCreator.h"
#include "vstgui/uidescription/viewcreator/CVuMeterCreator.h"
#include "vstgui/uidescription/viewcreator/CXYPadCreator.h"
#include "vstgui/uidescription/viewcreator/UIViewSwitchContainerCreator.h"

namespace VSTGUI
{

const UIViewFactory& UIViewFactory::instance()
{
    // A function-local static is built once, on the first call, and C++ makes that initialisation
    // thread-safe. Nothing changes the factory afterwards.
    static const UIViewFactory factory;
    return factory;
}

UIViewFactory::UIViewFactory()
{
    add(std::make_unique<CViewCreator>());
    add(std::make_unique<CViewContainerCreator>());
    add(std::make_unique<UIViewSwitchContainerCreator>());
    add(std::make_unique<CControlCreator>());
    add(std::make_unique<CAnimKnobCreator>());
    add(std::make_unique<COnOffButtonCreator>());
    add(std::make_unique<CKickButtonCreator>());
    add(std::make_unique<CTextButtonCreator>());
    add(std::make_unique<CSegmentButtonCreator>());
    add(std::make_unique<CSliderCreator>());
    add(std::make_unique<CVuMeterCreator>());
    add(std::make_unique<CParamDisplayCreator>());
    add(std::make_unique<CTextLabelCreator>());
    add(std::make_unique<CTextEditCreator>());
    add(std::make_unique<COptionMenuCreator>());
    add(std::make_unique<CXYPadCreator>());
}

void UIViewFactory::add(std::unique_ptr<IViewCreator> creator)
{
    const std::string name(creator->getViewName());
    // emplace leaves an existing entry in place, so when two creators report the same view name,
    // the one added first is kept.
    creators.emplace(name, std::move(creator));
}

const IViewCreator* UIViewFactory::getCreator(std::string_view className) const
{
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
    const auto it = creators.find(className);
    return it == creators.end() ? nullptr : it->second.get();
}

std::vector<std::string> UIViewFactory::getClassNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : creators)
        names.push_back(entry.first);
    return names;
}

CView* UIViewFactory::createView(const UIAttributes& attributes, const IUIDescription* description) const
{
    const auto* className = attributes.getAttributeValue("class");
    const IViewCreator* creator = className ? getCreator(*className) : nullptr;
    CView* view = creator ? creator->create(attributes, description) : nullptr;
    // The chain name is the creator's own only when that creator produced the view. A missing or
    // unknown class, or a creator that returns null, makes the factory build and configure a
    // container instead; this relies on a creator registered under "CViewContainer".
    std::string_view chain = creator && view ? creator->getViewName() : std::string_view("CViewContainer");
    if (!view)
        view = getCreator(chain)->create(attributes, description);
    applyAttributes(view, chain, attributes, description);
    return view;
}

bool UIViewFactory::applyAttributes(CView* view, std::string_view className, const UIAttributes& attributes,
                                    const IUIDescription* description) const
{
    if (!view)
        return false;
    const IViewCreator* creator = getCreator(className);
    if (!creator)
        creator = getCreator("CViewContainer");
    bool first = true;
    // The chain is short and fixed; the bound only guards against a creator naming itself.
    for (int step = 0; creator && step < 16; ++step)
    {
        // A refusal by the first creator reports failure. A refusal further up the chain stops the
        // walk but still reports success, because the derived layers have already applied their
        // attributes.
        if (!creator->apply(view, attributes, description))
            return !first;
        first = false;
        const auto base = creator->getBaseViewName();
        creator = base.empty() ? nullptr : getCreator(base);
    }
    return true;
}

} // namespace VSTGUI
