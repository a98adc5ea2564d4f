#pragma once

#include "vstgui/uidescription/IController.h"

#include <vector>

namespace VSTGUI
{

class CControl;
class PluginGUI;

// The controller of a group of knobs that a text button can link: while the button is on, turning
// any knob of the group moves every other knob of the group to the same normalized position, and
// each knob reports its own parameter, inside a gesture of its own that runs as long as the turned
// knob's. The group's controls are bound to their parameters by the editor as everywhere else;
// made by PluginGUI::createSubController, owned by the view of its group.
class KnobLinkController : public IController
{
public:
    explicit KnobLinkController(PluginGUI* editor);
    ~KnobLinkController() override;
    KnobLinkController(const KnobLinkController&) = delete;
    KnobLinkController& operator=(const KnobLinkController&) = delete;

    // ---- IControlListener ----
    void valueChanged(CControl* control) override;
    void controlBeginEdit(CControl* control) override;
    void controlEndEdit(CControl* control) override;
    void controlTagWillChange(CControl* control) override;
    void controlTagDidChange(CControl* control) override;

    // ---- IController ----
    CView* createView(const UIAttributes& attributes, const IUIDescription* description) override;
    // Takes the group's text button as the link switch and its animated knobs as the linked knobs.
    CView* verifyView(CView* view, const UIAttributes& attributes,
                      const IUIDescription* description) override;

    CControl* getLinkSwitch() const { return linkSwitch; }
    const std::vector<CControl*>& getLinkedKnobs() const { return linkedKnobs; }
    bool isLinkEnabled() const { return linkEnabled; }

private:
    PluginGUI* editor; // borrowed
    CControl* linkSwitch = nullptr;
    std::vector<CControl*> linkedKnobs; // in creation order
    // A control of the group may go before the group does (on a page of a view switch inside the
    // group): each is kept alive by a reference here, and one that is no longer shown takes no part
    // in linking. The view that owns this controller is not referenced (it would never go).
    std::vector<CControl*> heldControls;
    bool linkEnabled = false;
    // The knob being turned while linked, and the others that follow it in its gesture (one
    // reference each until the gesture ends).
    CControl* leadingKnob = nullptr;
    std::vector<CControl*> followingKnobs;
};

} // namespace VSTGUI
