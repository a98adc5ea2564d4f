#pragma once

#include "vstgui/lib/CView.h"

#include <cstdint>
#include <string>

class IGUIPluginConnector;

namespace VSTGUI
{

class CControl;

// A small plate near a knob that shows the knob's parameter name and the value text the host shows
// for it, while the knob is dragged or the pointer rests on it. It lives on top of the editor in
// the frame, in the editor's unscaled coordinates, so it draws at every zoom; it takes no mouse
// input. The text comes from the plug-in through the connector; the plate redraws only when the
// knob it follows, or that knob's text, changes.
class ValueReadout : public CView
{
public:
    // The plate's size in editor units.
    static constexpr CCoord plateWidth = 136.0;
    static constexpr CCoord plateHeight = 34.0;

    // `area` is the editor's unscaled size: the plate is kept inside it.
    ValueReadout(IGUIPluginConnector* connector, const CRect& area);

    // The pointer came onto a view or left it (any view: only knobs count).
    void pointerEntered(CView* view);
    void pointerLeft(CView* view);
    // A knob's drag began or ended.
    void editBegan(CControl* control);
    void editEnded(CControl* control);
    // The view is leaving the editor: forget it if it is the knob shown.
    void viewRemoved(CView* view);
    // Brings the text up to date with the knob's value; redraws only when it changed.
    void refresh();

    // The knob shown now, or null when the plate is hidden.
    CControl* shownControl() const { return shown; }
    const std::string& nameText() const { return name; }
    const std::string& valueText() const { return value; }

    // True for the views that get a readout: film-strip knobs bound to a parameter.
    static bool isKnob(const CView* view);

    void draw(CDrawContext* context) override;

private:
    // Shows the plate for `control` (the dragged knob wins over the one under the pointer), or
    // hides it when there is none.
    void follow(CControl* control);
    CControl* wanted() const;
    CRect placeFor(const CControl& control) const;

    IGUIPluginConnector* connector; // borrowed; outlives the editor's frame
    CRect area;
    CControl* hovered = nullptr; // borrowed; forgotten when removed from the editor
    CControl* dragged = nullptr;
    CControl* shown = nullptr;
    float shownValue = -1.0f;
    std::string name;
    std::string value;
};

} // namespace VSTGUI
