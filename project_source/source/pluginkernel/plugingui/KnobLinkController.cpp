/*
 * Sits between a group's controls and the editor as their listener: every callback is passed on to
 * the PluginGUI, and while the link switch is on, a change or gesture of one linked knob is copied
 * to the other attached knobs of the group. verifyView collects the switch and the knobs as the
 * description builds the group, taking a reference to each one except the view that names the
 * sub-controller. controlBeginEdit and controlEndEdit bracket the followers' gestures with
 * references held in followingKnobs, which the destructor gives back along with heldControls.
 */
#include "pluginkernel/plugingui/KnobLinkController.h"

#include "pluginkernel/plugingui/PluginGUI.h"
#include "vstgui/lib/controls/CAnimKnob.h"
#include "vstgui/lib/controls/CTextButton.h"
#include "vstgui/uidescription/UIAttributes.h"

#include <algorithm>

namespace VSTGUI
{

KnobLinkController::KnobLinkController(PluginGUI* owner) : editor(owner) {}

KnobLinkController::~KnobLinkController()
{
    for (CControl* knob : followingKnobs)
        knob->forget();
    for (CControl* control : heldControls)
        control->forget();
}

CView* KnobLinkController::createView(const UIAttributes& attributes, const IUIDescription* description)
{
    return editor ? editor->createView(attributes, description) : nullptr;
}

CView* KnobLinkController::verifyView(CView* view, const UIAttributes& attributes, const IUIDescription*)
{
    // seen stays null for any view that is neither a text button nor an animated knob, so such
    // views pass through untouched.
    CControl* seen = nullptr;
    if (auto* button = dynamic_cast<CTextButton*>(view))
    {
        seen = linkSwitch = button;
        // The switch's starting position sets the link state; any nonzero normalized value counts
        // as on.
        linkEnabled = button->getValueNormalized() != 0.0f;
    }
    else if (auto* knob = dynamic_cast<CAnimKnob*>(view))
    {
        seen = knob;
        linkedKnobs.push_back(knob);
    }
    // The element that names the sub-controller gets the view that will own this controller.
    if (seen && !attributes.hasAttribute("sub-controller"))
    {
        seen->remember();
        heldControls.push_back(seen);
    }
    return view;
}

void KnobLinkController::valueChanged(CControl* control)
{
    if (!control)
        return;
    if (control == linkSwitch)
    {
        linkEnabled = control->getValueNormalized() != 0.0f;
    }
    else if (linkEnabled && std::find(linkedKnobs.begin(), linkedKnobs.end(), control) != linkedKnobs.end())
    {
        const float normalized = control->getValueNormalized();
        // Each follower is set, reported to the editor as if it had been turned, and redrawn; a
        // knob on a page not shown is skipped.
        for (CControl* knob : linkedKnobs)
        {
            if (knob == control || !knob->isAttached())
                continue;
            knob->setValueNormalized(normalized);
            if (editor)
                editor->valueChanged(knob);
            knob->invalid();
        }
    }
    // The turned control itself reaches the editor after its followers, whether or not linking is
    // on.
    if (editor)
        editor->valueChanged(control);
}

void KnobLinkController::controlBeginEdit(CControl* control)
{
    if (editor)
        editor->controlBeginEdit(control);
    // Only the first linked knob to begin a gesture leads; a second knob grabbed meanwhile is
    // passed to the editor but drags no followers.
    if (leadingKnob || !linkEnabled ||
        std::find(linkedKnobs.begin(), linkedKnobs.end(), control) == linkedKnobs.end())
        return;
    // The knobs that will follow take part in the gesture, so the host hears each of them begin.
    leadingKnob = control;
    for (CControl* knob : linkedKnobs)
    {
        if (knob == control || !knob->isAttached())
            continue;
        knob->remember();
        followingKnobs.push_back(knob);
        knob->beginEdit();
    }
}

void KnobLinkController::controlEndEdit(CControl* control)
{
    if (editor)
        editor->controlEndEdit(control);
    if (!control || control != leadingKnob)
        return;
    leadingKnob = nullptr;
    const std::vector<CControl*> following = std::move(followingKnobs);
    // A moved-from vector is left in a valid but unspecified state, so it is emptied here before
    // the next gesture fills it.
    followingKnobs.clear();
    for (CControl* knob : following)
    {
        knob->endEdit();
        knob->forget();
    }
}

// The editor binds only controls that it listens to itself; it does so for a moment here.
void KnobLinkController::controlTagWillChange(CControl* control)
{
    if (!control || !editor)
        return;
    // The editor ignores tag changes of controls whose listener is not itself, so the listener is
    // swapped to the editor for the call and then restored.
    control->setListener(editor);
    editor->controlTagWillChange(control);
    control->setListener(this);
}

void KnobLinkController::controlTagDidChange(CControl* control)
{
    if (!control || !editor)
        return;
    control->setListener(editor);
    editor->controlTagDidChange(control);
    control->setListener(this);
}

} // namespace VSTGUI
