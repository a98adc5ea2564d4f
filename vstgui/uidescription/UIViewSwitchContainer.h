#pragma once

#include "vstgui/lib/CViewContainer.h"
#include "vstgui/lib/controls/IControlListener.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VSTGUI
{

class CControl;
class IController;
class IUIDescription;
class UIDescription;

/** A container that shows one page at a time, each page built from a template of a GUI description
    when it is shown. A switch control (found by its tag when the container is attached) chooses the
    page: page index = min(⌊normalized value × page count⌋, page count − 1).

    The container follows its control whether the value comes from a user edit (it listens to the
    control) or from code that sets the value without notifying anyone (it compares the control's
    value with the shown page on every idle tick while attached). Pages switch at once; the
    animation settings are kept for descriptions but not played. */
class UIViewSwitchContainer : public CViewContainer, public IControlListener
{
public:
    explicit UIViewSwitchContainer(const CRect& size);
    ~UIViewSwitchContainer() noexcept override;

    /** Where pages come from: templates of `description`, built with `controller` (the controller
        that was current when this container was made). A UIDescription is kept alive meanwhile. */
    void setDescription(const IUIDescription* description, IController* controller);
    void setTemplateNames(std::vector<std::string> names);
    const std::vector<std::string>& getTemplateNames() const { return templateNames; }
    /** The tag of the switch control; -1 for none. Takes effect on the next attach. */
    void setSwitchControlTag(int32_t tag) { switchControlTag = tag; }
    int32_t getSwitchControlTag() const { return switchControlTag; }
    void setAnimationTime(uint32_t milliseconds) { animationTime = milliseconds; }
    uint32_t getAnimationTime() const { return animationTime; }

    /** Shows page `index` (rebuilt from its template); an index outside the pages shows none. */
    void setCurrentViewIndex(int32_t index);
    int32_t getCurrentViewIndex() const { return currentIndex; }
    CControl* getSwitchControl() const { return switchControl; }

    /** The page a control at `normalized` selects among `pageCount` pages (-1 without pages). */
    static int32_t pageIndexFor(float normalized, std::size_t pageCount);

    bool attached(CView* parent) override;
    bool removed(CView* parent) override;
    void onIdle() override;

    // IControlListener: the switch control's value changes
    void valueChanged(CControl* control) override;

private:
    void findSwitchControl();
    void releaseSwitchControl();
    void followSwitchControl();

    SharedPointer<UIDescription> keptDescription;
    const IUIDescription* description{nullptr};
    IController* controller{nullptr};
    std::vector<std::string> templateNames;
    int32_t switchControlTag{-1};
    uint32_t animationTime{120};
    int32_t currentIndex{-1};
    SharedPointer<CControl> switchControl;
    /** The page last taken out, kept until the next tick: a control on it may still be inside its
        own event handler when its value change replaces the page. */
    SharedPointer<CView> retiredPage;
};

} // namespace VSTGUI
