/*
 * Shows one page built from a named template and follows a switch control to choose which page.
 * Attaching finds the control by its tag, listens to it and turns on idle ticks. Both value
 * notifications and idle ticks call followSwitchControl, which maps the value to a page index for
 * setCurrentViewIndex. Removal undoes all of this and forgets the page, so the next attach
 * rebuilds it.
 */
#include "vstgui/uidescription/UIViewSwitchContainer.h"

#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/controls/CControl.h"
#include "vstgui/uidescription/IUIDescription.h"
#include "vstgui/uidescription/UIDescription.h"
#include "vstgui/uidescription/UIDescriptionLimits.h"

#include <cmath>

namespace VSTGUI
{
namespace
{

/** The view's parent, or null at the top (an open frame is its own parent). */
const CView* nextParent(const CView* view)
{
    const CView* parent = view->getParentView();
    return parent == view ? nullptr : parent;
}

/** Switch containers enclosing `view`: a page may hold a switch container that shows a page
    holding another, and so on; a description whose pages contain themselves would never end. */
int enclosingSwitchContainers(const CView* view)
{
    int count = 0;
    for (const CView* parent = view->getParentView(); parent; parent = nextParent(parent))
        if (dynamic_cast<const UIViewSwitchContainer*>(parent))
            ++count;
    return count;
}

// All direct children are checked before any child is descended into, so a matching control beside
// the search point wins over one nested deeper.
CControl* findControl(const CViewContainer* container, int32_t tag, bool deep)
{
    for (const auto& child : container->getChildren())
    {
        if (auto* control = dynamic_cast<CControl*>(child.get()); control && control->getTag() == tag)
            return control;
    }
    if (deep)
        for (const auto& child : container->getChildren())
            if (const auto* inner = child->asViewContainer())
                if (auto* control = findControl(inner, tag, true))
                    return control;
    return nullptr;
}

} // namespace

UIViewSwitchContainer::UIViewSwitchContainer(const CRect& size) : CViewContainer(size) {}

UIViewSwitchContainer::~UIViewSwitchContainer() noexcept
{
    releaseSwitchControl();
}

void UIViewSwitchContainer::setDescription(const IUIDescription* newDescription, IController* newController)
{
    description = newDescription;
    // Only a UIDescription is held by shared pointer. Any other description is used through the
    // raw pointer alone and must outlive the container.
    keptDescription = dynamic_cast<UIDescription*>(const_cast<IUIDescription*>(newDescription));
    controller = newController;
}

void UIViewSwitchContainer::setTemplateNames(std::vector<std::string> names)
{
    templateNames = std::move(names);
}

int32_t UIViewSwitchContainer::pageIndexFor(float normalized, std::size_t pageCount)
{
    if (pageCount == 0)
        return -1;
    // For example, 0.5 among three pages scales to 1.5 and floors to page 1. A value of 1.0 scales
    // to 3 and is clamped to page 2. Negative values and NaN give page 0.
    const double scaled = std::floor(static_cast<double>(normalized) * static_cast<double>(pageCount));
    if (!(scaled > 0.)) // also NaN
        return 0;
    return static_cast<int32_t>(std::min(scaled, static_cast<double>(pageCount - 1)));
}

void UIViewSwitchContainer::setCurrentViewIndex(int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= templateNames.size())
        index = -1;
    // An unchanged index returns at once, so idle ticks that keep finding the same page do not
    // rebuild it.
    if (index == currentIndex)
        return;
    // When switch containers are nested too deeply, the current page stays in place instead of a
    // new one being built.
    if (index >= 0 && enclosingSwitchContainers(this) >= UIDescriptionLimits::maxSwitchPageNesting)
        return;
    CView* page = nullptr;
    if (index >= 0 && description)
        page = description->createView(templateNames[static_cast<std::size_t>(index)].c_str(), controller);
    if (page && (page->getAutosizeFlags() & kAutosizeAll) == kAutosizeAll)
    {
        const CRect fill(0, 0, getWidth(), getHeight());
        page->setViewSize(fill);
        page->setMouseableArea(fill);
    }
    // removeAll would release the old page at once; holding it in retiredPage defers its
    // destruction to the next idle tick. The new page is built first, so a failed build still
    // removes the old page and leaves no page shown.
    if (getNbViews() > 0)
        retiredPage = getView(0);
    removeAll();
    currentIndex = index;
    if (page)
        addView(page);
    invalid();
}

bool UIViewSwitchContainer::attached(CView* parent)
{
    if (!CViewContainer::attached(parent))
        return false;
    // The search runs only after the base class has attached the container, when the parents and
    // the frame can be reached.
    findSwitchControl();
    followSwitchControl();
    setWantsIdle(true);
    return true;
}

bool UIViewSwitchContainer::removed(CView* parent)
{
    setWantsIdle(false);
    releaseSwitchControl();
    removeAll();
    // Resetting the index makes the next attach build a page, even when the control still selects
    // the same one.
    currentIndex = -1;
    retiredPage = nullptr;
    return CViewContainer::removed(parent);
}

void UIViewSwitchContainer::onIdle()
{
    retiredPage = nullptr;
    followSwitchControl();
}

void UIViewSwitchContainer::valueChanged(CControl* control)
{
    if (control == switchControl.get())
        followSwitchControl();
}

void UIViewSwitchContainer::followSwitchControl()
{
    const int32_t index = switchControl
                              ? pageIndexFor(switchControl->getValueNormalized(), templateNames.size())
                              : (currentIndex >= 0 ? currentIndex : (templateNames.empty() ? -1 : 0));
    setCurrentViewIndex(index);
}

void UIViewSwitchContainer::findSwitchControl()
{
    releaseSwitchControl();
    if (switchControlTag == -1)
        return;
    // Nearest first: the controls beside this container, then those beside each enclosing
    // container, and at last anywhere in the frame.
    CControl* control = nullptr;
    for (const CView* parent = getParentView(); parent && !control; parent = nextParent(parent))
        if (const auto* container = parent->asViewContainer())
            control = findControl(container, switchControlTag, false);
    if (!control)
        if (auto* rootFrame = getFrame())
            control = findControl(rootFrame, switchControlTag, true);
    if (!control)
        return;
    switchControl = control;
    switchControl->registerControlListener(this);
}

void UIViewSwitchContainer::releaseSwitchControl()
{
    if (switchControl)
        switchControl->unregisterControlListener(this);
    switchControl = nullptr;
}

} // namespace VSTGUI
