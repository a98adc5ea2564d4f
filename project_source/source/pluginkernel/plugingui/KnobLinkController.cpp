#include "pluginkernel/plugingui/KnobLinkController.h"

#include "pluginkernel/plugingui/PluginGUI.h"
#include "vstgui/lib/controls/CAnimKnob.h"
#include "vstgui/lib/controls/CTextButton.h"

#include <algorithm>

namespace VSTGUI
{

KnobLinkController::KnobLinkController(PluginGUI* owner) : editor(owner) {}

KnobLinkController::~KnobLinkController()
{
    if (linkSwitch)
        linkSwitch->forget();
    for (CControl* knob : linkedKnobs)
        knob->forget();
}

CView* KnobLinkController::createView(const UIAttributes& attributes, const IUIDescription* description)
{
    return editor ? editor->createView(attributes, description) : nullptr;
}

CView* KnobLinkController::verifyView(CView* view, const UIAttributes&, const IUIDescription*)
{
    if (auto* button = dynamic_cast<CTextButton*>(view))
    {
        button->remember();
        if (linkSwitch)
            linkSwitch->forget();
        linkSwitch = button;
        linkEnabled = button->getValueNormalized() != 0.0f;
    }
    else if (auto* knob = dynamic_cast<CAnimKnob*>(view))
    {
        knob->remember();
        linkedKnobs.push_back(knob);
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
    if (editor)
        editor->valueChanged(control);
}

void KnobLinkController::controlBeginEdit(CControl* control)
{
    if (editor)
        editor->controlBeginEdit(control);
}

void KnobLinkController::controlEndEdit(CControl* control)
{
    if (editor)
        editor->controlEndEdit(control);
}

// The editor binds only controls that it listens to itself; it does so for a moment here.
void KnobLinkController::controlTagWillChange(CControl* control)
{
    if (!control || !editor)
        return;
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
