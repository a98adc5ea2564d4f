#pragma once

#include "vstgui/lib/CView.h"

#include <optional>
#include <vector>

namespace VSTGUI
{

class COptionMenu;

// The list of an open option menu, drawn inside the frame as a modal view that covers the
// whole frame: a dark panel per open (sub)menu, one row per entry. A click on a row picks
// it, a click elsewhere closes the list; the keyboard moves the highlight (Up, Down), opens
// and closes submenus (Right, Left), picks (Return, Enter, Space) and closes (Escape).
class COptionMenuPopup : public CView
{
public:
    // Opens the list for `menu` in the menu's frame; null when it cannot.
    static COptionMenuPopup* open(COptionMenu* menu);

    // Closes without a pick (also when the frame goes away).
    void close();

    // Row height for the list font (the system font size plus 8, rounded up).
    static CCoord rowHeight();

    // Panel geometry (frame coordinates), outermost first.
    size_t getNumPanels() const { return panels.size(); }
    CRect getPanelRect(size_t panel) const { return panels[panel].rect; }
    CRect getRowRect(size_t panel, int32_t row) const;
    int32_t getHighlightedRow(size_t panel) const { return panels[panel].hovered; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    bool hitTest(const CPoint& where, const CButtonState& buttons = -1) override;
    bool removed(CView* parent) override;

private:
    struct Panel
    {
        SharedPointer<COptionMenu> menu;
        CRect rect;
        int32_t hovered{-1};
    };

    COptionMenuPopup(COptionMenu* rootMenu, const CRect& bounds);
    ~COptionMenuPopup() override;

    CRect panelRectFor(COptionMenu* menu, const CRect& anchor, bool below, CCoord minWidth,
                       CCoord shiftUp) const;
    void openSubmenu(size_t panel, int32_t row);
    void closePanelsAfter(size_t panel);
    // Panel and row under a point, if any.
    std::optional<std::pair<size_t, int32_t>> rowAt(const CPoint& where) const;
    void pick(size_t panel, int32_t row);
    void moveHighlight(size_t panel, int32_t step);
    void finish(COptionMenu* pickedMenu, int32_t pickedIndex);
    void fadeStep();

    SharedPointer<COptionMenu> root;
    std::vector<Panel> panels;
    CRect bounds;
    std::optional<uint32_t> modalSession;
    SharedPointer<CVSTGUITimer> fadeTimer;
    bool closed{false};
};

} // namespace VSTGUI
