/*
 * Builds and runs the list an option menu shows inside its frame. open() places the first panel at
 * the menu's control, adds the view to the frame, starts a modal session and a timer that fades
 * the list in. Hovering or activating a submenu row pushes another panel, and moving to another
 * row drops the panels after it. Mouse and key handlers turn a point or the highlight into a
 * (panel, row) pair for pick(), which opens a submenu or calls finish(). finish() and dismissal
 * both go through close(), which ends the session, removes the view and tells the root menu;
 * removed() does the same teardown when the frame drops the view first.
 */
#include "vstgui/lib/controls/COptionMenuPopup.h"

#include "vstgui/lib/CDrawContext.h"
#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/CVSTGUITimer.h"
#include "vstgui/lib/controls/COptionMenu.h"
#include "vstgui/lib/platform/IPlatformFont.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

namespace
{
// Opaque: no part of the page behind may show through the open list.
constexpr CColor kListBackColor{0x39, 0x3C, 0x3F, 255};
constexpr CColor kListTextColor{255, 255, 255, 255};
constexpr CColor kHoverBackColor{200, 200, 200, 235};
constexpr CColor kHoverTextColor{0, 0, 0, 255};
constexpr CColor kDisabledTextColor{150, 150, 150, 255};
constexpr CColor kSeparatorColor{100, 100, 100, 255};
constexpr CCoord kFrameMargin = 6;
// The alpha starts at one step (16/120, about 0.13) and rises by one step per tick, so it is
// capped at 1 on the seventh tick, about 112 ms after opening.
constexpr uint32_t kFadeTickMs = 16;
constexpr float kFadeTimeMs = 120.f;

// The widest entry title of `menu` in the list font.
CCoord widestTitle(COptionMenu* menu)
{
    const IPlatformFont& font = kSystemFont->getPlatformFont();
    CCoord widest = 0;
    for (const auto& item : menu->getItems())
        if (!item->isSeparator())
            widest = std::max(widest, font.getStringWidth(item->getTitle()));
    return widest;
}

// A row takes the highlight when it is selectable or is an enabled submenu entry; a null item
// gives false.
bool canHighlight(const CMenuItem* item)
{
    return item && (item->isSelectable() || (item->getSubmenu() && item->isEnabled()));
}
} // namespace

// For example, a font size of 12 gives 20 and a size of 12.5 gives 21.
CCoord COptionMenuPopup::rowHeight()
{
    return std::ceil(kSystemFont->getSize() + 8.);
}

COptionMenuPopup* COptionMenuPopup::open(COptionMenu* menu)
{
    // Without a frame or without entries nothing opens and the caller gets null.
    CFrame* owner = menu ? menu->getFrame() : nullptr;
    if (!owner || menu->getNbEntries() == 0)
        return nullptr;
    // The frame's children space: the window through the inverse of the frame transform.
    CRect bounds(0, 0, owner->getWidth(), owner->getHeight());
    owner->getTransform().inverse().transform(bounds);

    auto* popup = new COptionMenuPopup(menu, bounds);
    const CRect anchor = menu->getVisibleViewSize();
    // kPopupStyle lifts the panel so the current row lies over the control: with a 20-high
    // control, row 20 and current index 3, shiftUp is 80 and row 3 starts at the control's top;
    // with no current entry the max() gives index 0.
    CCoord shiftUp = 0;
    if (menu->getStyle() & kPopupStyle)
        shiftUp = std::max(0, menu->getCurrentIndex(true)) * rowHeight() + anchor.getHeight();
    Panel panel;
    panel.menu = menu;
    panel.rect = popup->panelRectFor(menu, anchor, true, anchor.getWidth(), shiftUp);
    // The highlight starts on the current entry, counted with separators because every entry,
    // separators included, has its own row.
    panel.hovered = canHighlight(menu->getCurrent()) ? menu->getCurrentIndex(true) : -1;
    popup->panels.push_back(panel);

    // If the frame refuses the view, or no modal session starts, the caller gets null.
    if (!owner->addView(popup))
        return nullptr;
    popup->modalSession = owner->beginModalViewSession(popup);
    if (!popup->modalSession)
    {
        owner->removeView(popup);
        return nullptr;
    }
    // The timer holds a raw pointer to the popup, so close(), removed() and the destructor all
    // stop it.
    popup->fadeTimer =
        makeOwned<CVSTGUITimer>([popup](CVSTGUITimer*) { popup->fadeStep(); }, kFadeTickMs, true);
    return popup;
}

COptionMenuPopup::COptionMenuPopup(COptionMenu* rootMenu, const CRect& area)
    : CView(area), root(rootMenu), bounds(area)
{
    setWantsFocus(false);
    // The first frame is already drawn at one fade step instead of fully transparent.
    setAlphaValue(kFadeTickMs / kFadeTimeMs);
}

COptionMenuPopup::~COptionMenuPopup()
{
    if (fadeTimer)
        fadeTimer->stop();
}

void COptionMenuPopup::fadeStep()
{
    const float alpha = std::min(1.f, getAlphaValue() + kFadeTickMs / kFadeTimeMs);
    setAlphaValue(alpha);
    invalid();
    if (alpha >= 1.f && fadeTimer)
    {
        fadeTimer->stop();
        fadeTimer = nullptr;
    }
}

CRect COptionMenuPopup::panelRectFor(COptionMenu* menu, const CRect& anchor, bool below, CCoord minWidth,
                                     CCoord shiftUp) const
{
    const CCoord row = rowHeight();
    // Room for a check mark on the left and a submenu arrow on the right.
    const CCoord width = std::max(minWidth, std::ceil(widestTitle(menu)) + 2. * row);
    const CCoord height = row * menu->getNbEntries();
    // The root panel hangs below the control, left edges aligned; a submenu panel starts at the
    // right edge of its parent row, tops aligned.
    CRect r = below ? CRect(anchor.left, anchor.bottom - shiftUp, anchor.left + width,
                            anchor.bottom - shiftUp + height)
                    : CRect(anchor.right, anchor.top, anchor.right + width, anchor.top + height);

    CRect inside = bounds;
    inside.inset(kFrameMargin, kFrameMargin);
    // Moving left by the panel width plus the parent row width puts the submenu on the left side
    // of its parent panel.
    if (!below && r.right > inside.right)
        r.offset(-(width + anchor.getWidth()), 0); // a submenu flips to the left side
    // Right is clamped before left and bottom before top, so a panel wider or taller than the
    // frame is pinned to the left and top margins before clipping.
    if (r.right > inside.right)
        r.offset(inside.right - r.right, 0);
    if (r.left < inside.left)
        r.offset(inside.left - r.left, 0);
    if (r.bottom > inside.bottom)
        r.offset(0, inside.bottom - r.bottom);
    if (r.top < inside.top)
        r.offset(0, inside.top - r.top);
    r.bound(inside); // clipped when taller or wider than the frame
    return r;
}

CRect COptionMenuPopup::getRowRect(size_t panel, int32_t row) const
{
    const CRect& r = panels[panel].rect;
    const CCoord h = rowHeight();
    return CRect(r.left, r.top + row * h, r.right, r.top + (row + 1) * h);
}

std::optional<std::pair<size_t, int32_t>> COptionMenuPopup::rowAt(const CPoint& where) const
{
    // Panels are searched from the deepest, which is drawn last and so lies on top.
    for (size_t p = panels.size(); p-- > 0;)
    {
        const Panel& panel = panels[p];
        if (!panel.rect.pointInside(where))
            continue;
        const auto row = static_cast<int32_t>(std::floor((where.y - panel.rect.top) / rowHeight()));
        // A point inside a panel but past its last row hits nothing, even if a lower panel lies
        // beneath it.
        if (row >= 0 && row < panel.menu->getNbEntries())
            return std::make_pair(p, row);
        return std::nullopt;
    }
    return std::nullopt;
}

void COptionMenuPopup::closePanelsAfter(size_t panel)
{
    // Keeps panels 0 to `panel`; nothing changes when there are none deeper.
    if (panels.size() > panel + 1)
    {
        panels.resize(panel + 1);
        invalid();
    }
}

void COptionMenuPopup::openSubmenu(size_t panel, int32_t row)
{
    CMenuItem* item = panels[panel].menu->getEntry(row);
    COptionMenu* submenu = item ? item->getSubmenu() : nullptr;
    // Rows without a submenu, disabled rows and empty submenus open nothing.
    if (!submenu || submenu->getNbEntries() == 0 || !item->isEnabled())
        return;
    // The submenu is already open for this row, so its panel and highlight stay as they are.
    if (panels.size() > panel + 1 && panels[panel + 1].menu.get() == submenu)
        return;
    closePanelsAfter(panel);
    Panel next;
    next.menu = submenu;
    next.rect = panelRectFor(submenu, getRowRect(panel, row), false, 0, 0);
    panels.push_back(next);
    invalid();
}

// From no highlight a step starts at the first or last row; otherwise it skips rows that cannot be
// highlighted and stops at either end without wrapping. With 4 rows, highlight 1, step +1 and row
// 2 a separator, the highlight moves to 3; from 3 it stays at 3.
void COptionMenuPopup::moveHighlight(size_t panel, int32_t step)
{
    Panel& p = panels[panel];
    const int32_t count = p.menu->getNbEntries();
    int32_t i = p.hovered;
    for (int32_t n = 0; n < count; ++n)
    {
        i = i < 0 ? (step > 0 ? 0 : count - 1) : i + step;
        if (i < 0 || i >= count)
            return; // stays at the end
        if (canHighlight(p.menu->getEntry(i)))
        {
            p.hovered = i;
            invalid();
            return;
        }
    }
}

// Submenu rows open their panel, selectable rows finish the list, and any other row is ignored.
void COptionMenuPopup::pick(size_t panel, int32_t row)
{
    CMenuItem* item = panels[panel].menu->getEntry(row);
    if (!item)
        return;
    if (item->getSubmenu())
    {
        openSubmenu(panel, row);
        return;
    }
    if (item->isSelectable())
        finish(panels[panel].menu, row);
}

void COptionMenuPopup::finish(COptionMenu* pickedMenu, int32_t pickedIndex)
{
    // The references keep the popup, the picked menu and the root alive while close() removes the
    // view; the root learns the list is closed before it handles the pick.
    SharedPointer<COptionMenuPopup> self(this);
    SharedPointer<COptionMenu> menu(pickedMenu);
    SharedPointer<COptionMenu> rootMenu = root;
    close();
    rootMenu->popupPicked(menu, pickedIndex);
}

void COptionMenuPopup::close()
{
    // The flag makes teardown run once, and removeView() below reaches removed(), which sees it
    // set and skips its own teardown.
    if (closed)
        return;
    closed = true;
    SharedPointer<COptionMenuPopup> self(this);
    if (fadeTimer)
    {
        fadeTimer->stop();
        fadeTimer = nullptr;
    }
    CFrame* owner = getFrame();
    if (owner && modalSession)
        owner->endModalViewSession(*modalSession);
    modalSession.reset();
    if (owner)
        owner->removeView(this);
    root->popupClosed();
}

bool COptionMenuPopup::removed(CView* parent)
{
    // Same teardown as close(), except removing the view, which the frame is already doing.
    if (!closed)
    {
        // The frame is going away with the list open.
        closed = true;
        if (fadeTimer)
        {
            fadeTimer->stop();
            fadeTimer = nullptr;
        }
        if (CFrame* owner = getFrame(); owner && modalSession)
            owner->endModalViewSession(*modalSession);
        modalSession.reset();
        root->popupClosed();
    }
    return CView::removed(parent);
}

// The view covers the frame and claims every point, so a click outside all panels still reaches
// onMouseDown() and closes the list.
bool COptionMenuPopup::hitTest(const CPoint&, const CButtonState&)
{
    return true;
}

CMouseEventResult COptionMenuPopup::onMouseDown(CPoint& where, const CButtonState&)
{
    // pick() and close() can remove this view from the frame, so a reference keeps it alive until
    // the handler returns.
    SharedPointer<COptionMenuPopup> self(this);
    if (auto hit = rowAt(where))
        pick(hit->first, hit->second);
    else
        close();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult COptionMenuPopup::onMouseMoved(CPoint& where, const CButtonState&)
{
    auto hit = rowAt(where);
    // A pointer outside the panels leaves the highlight and any open submenus as they are.
    if (!hit)
        return kMouseEventHandled;
    auto [panel, row] = *hit;
    CMenuItem* item = panels[panel].menu->getEntry(row);
    const int32_t hovered = canHighlight(item) ? row : -1;
    if (panels[panel].hovered != hovered)
    {
        panels[panel].hovered = hovered;
        invalid();
    }
    // Hovering a submenu row opens it; hovering any other row closes the panels past this one.
    if (item && item->getSubmenu())
        openSubmenu(panel, row);
    else
        closePanelsAfter(panel);
    return kMouseEventHandled;
}

CMouseEventResult COptionMenuPopup::onMouseUp(CPoint&, const CButtonState&)
{
    return kMouseEventHandled;
}

int32_t COptionMenuPopup::onKeyDown(VstKeyCode& keyCode)
{
    SharedPointer<COptionMenuPopup> self(this);
    if (panels.empty())
        return 1;
    // Keys act on the deepest open panel.
    const size_t active = panels.size() - 1;
    const int32_t hovered = panels[active].hovered;
    switch (keyCode.virt)
    {
    case VKEY_UP:
        moveHighlight(active, -1);
        break;
    case VKEY_DOWN:
        moveHighlight(active, 1);
        break;
    // Right opens the highlighted submenu and highlights its first row that can take it; it does
    // nothing on other rows.
    case VKEY_RIGHT:
        if (hovered >= 0)
        {
            openSubmenu(active, hovered);
            if (panels.size() > active + 1)
                moveHighlight(active + 1, 1);
        }
        break;
    // Left closes the deepest panel but never the root panel.
    case VKEY_LEFT:
        if (active > 0)
            closePanelsAfter(active - 1);
        break;
    case VKEY_RETURN:
    case VKEY_ENTER:
    case VKEY_SPACE:
        // On a submenu row this opens it and highlights its first row; on a selectable row it
        // finishes the list.
        if (hovered >= 0)
        {
            pick(active, hovered);
            if (panels.size() > active + 1)
                moveHighlight(active + 1, 1);
        }
        break;
    case VKEY_ESCAPE:
        close();
        break;
    default:
        break;
    }
    return 1; // the list takes every key while it is open
}

void COptionMenuPopup::draw(CDrawContext* context)
{
    const CCoord row = rowHeight();
    context->saveGlobalState();
    context->setFont(kSystemFont);
    context->setLineWidth(1);
    context->setLineStyle(kLineSolid);
    // Panels are drawn outermost first, so each submenu lies over its parent.
    for (const Panel& panel : panels)
    {
        context->setDrawMode(kAliasing);
        context->setFillColor(kListBackColor);
        context->drawRect(panel.rect, kDrawFilled);
        COptionMenu* menu = panel.menu;
        const bool checkStyle = (menu->getStyle() & kCheckStyle) != 0;
        for (int32_t i = 0; i < menu->getNbEntries(); ++i)
        {
            CMenuItem* item = menu->getEntry(i);
            CRect r(panel.rect.left, panel.rect.top + i * row, panel.rect.right,
                    panel.rect.top + (i + 1) * row);
            // Rows below a panel that was clipped to the frame are not drawn.
            if (r.top >= panel.rect.bottom)
                break;
            if (item->isSeparator())
            {
                // Adding 0.5 puts the one-pixel line on a pixel center, for example row 20 and row
                // top 40 give y 50.5.
                const CCoord y = std::floor(r.top + row / 2.) + 0.5;
                context->setDrawMode(kAliasing);
                context->setFrameColor(kSeparatorColor);
                context->drawLine(CPoint(r.left + 4, y), CPoint(r.right - 4, y));
                continue;
            }
            CColor text = kListTextColor;
            // The hover colors win over the disabled color.
            if (i == panel.hovered)
            {
                context->setDrawMode(kAliasing);
                context->setFillColor(kHoverBackColor);
                context->drawRect(r, kDrawFilled);
                text = kHoverTextColor;
            }
            else if (!item->isEnabled() || item->isTitle())
                text = kDisabledTextColor;

            context->setDrawMode(kAntiAliasing);
            // The current index counts separators so it matches the row index `i`.
            if (item->isChecked() || (checkStyle && i == menu->getCurrentIndex(true)))
            {
                auto check = owned(context->createGraphicsPath());
                const CCoord cx = r.left + row / 2.;
                const CCoord cy = r.top + row / 2.;
                check->beginSubpath(CPoint(cx - 4, cy));
                check->addLine(CPoint(cx - 1, cy + 3));
                check->addLine(CPoint(cx + 4, cy - 4));
                context->setFrameColor(text);
                context->setLineWidth(2);
                context->drawGraphicsPath(check, CGraphicsPath::kStroked);
                context->setLineWidth(1);
            }
            if (item->getSubmenu())
            {
                auto arrow = owned(context->createGraphicsPath());
                const CCoord cx = r.right - row / 2.;
                const CCoord cy = r.top + row / 2.;
                arrow->beginSubpath(CPoint(cx - 2, cy - 4));
                arrow->addLine(CPoint(cx + 2, cy));
                arrow->addLine(CPoint(cx - 2, cy + 4));
                arrow->closeSubpath();
                context->setFillColor(text);
                context->drawGraphicsPath(arrow, CGraphicsPath::kFilled);
            }
            context->setFontColor(text);
            // The title sits between the check column and the arrow column, each one row wide.
            context->drawString(item->getTitle(), CRect(r.left + row, r.top, r.right - row, r.bottom),
                                kLeftText);
        }
    }
    context->restoreGlobalState();
    setDirty(false);
}

} // namespace VSTGUI
