/*
 * Implements a popup menu control whose value is the index of its current entry, with a maximum
 * that follows the entry count. Adding, removing and choosing entries keep currentIndex and value
 * in step. A click or Return schedules the popup for after event processing, and the popup reports
 * back through popupPicked and popupClosed.
 */
#include "vstgui/lib/controls/COptionMenu.h"

#include "vstgui/lib/CFrame.h"
#include "vstgui/lib/controls/COptionMenuPopup.h"

#include <cmath>

namespace VSTGUI
{

COptionMenu::COptionMenu() : COptionMenu(CRect(0, 0, 0, 0), nullptr, -1) {}

COptionMenu::COptionMenu(const CRect& size, IControlListener* l, int32_t t, CBitmap* backgroundBitmap,
                         CBitmap* whenClick, int32_t s)
    : CParamDisplay(size, backgroundBitmap, s), bgWhenClick(whenClick)
{
    setListener(l);
    // The tag is set directly, so no listener tag-change calls are made.
    tag = t;
    setWantsFocus(true);
}

COptionMenu::~COptionMenu()
{
    if (popupView)
        popupView->close();
}

CMenuItem* COptionMenu::addEntry(CMenuItem* item, int32_t index)
{
    if (!item)
        return nullptr;
    auto owned = SharedPointer<CMenuItem>(item, false);
    // An out-of-range index appends; inserting at or before the current entry shifts it, so with
    // current 2 an insert at 1 gives current 3 and the same entry stays current.
    if (index < 0 || index >= getNbEntries())
        menuItems.push_back(owned);
    else
    {
        menuItems.insert(menuItems.begin() + index, owned);
        if (currentIndex >= index)
            ++currentIndex;
    }
    if (currentIndex < 0)
        currentIndex = 0; // the value 0 shows the first entry
    value = static_cast<float>(std::max(currentIndex, 0));
    setDirty();
    return item;
}

CMenuItem* COptionMenu::addEntry(const UTF8String& title, int32_t index, int32_t itemFlags)
{
    if (title == "-")
        return addSeparator(index);
    return addEntry(new CMenuItem(title, itemFlags), index);
}

CMenuItem* COptionMenu::addEntry(COptionMenu* submenu, const UTF8String& title)
{
    return addEntry(new CMenuItem(title, CMenuItem::kNoFlags, submenu));
}

CMenuItem* COptionMenu::addSeparator(int32_t index)
{
    return addEntry(new CMenuItem("", CMenuItem::kSeparator), index);
}

bool COptionMenu::removeEntry(int32_t index)
{
    if (index < 0 || index >= getNbEntries())
        return false;
    menuItems.erase(menuItems.begin() + index);
    // The index is pulled back only when it lies past the end: with three entries and current 2,
    // removing any one gives current 1, and an emptied menu gives -1 with value 0.
    if (currentIndex >= getNbEntries())
        currentIndex = getNbEntries() - 1;
    value = static_cast<float>(std::max(currentIndex, 0));
    setDirty();
    return true;
}

bool COptionMenu::removeAllEntry()
{
    menuItems.clear();
    currentIndex = -1;
    value = 0.f;
    setDirty();
    return true;
}

CMenuItem* COptionMenu::getEntry(int32_t index) const
{
    if (index < 0 || index >= getNbEntries())
        return nullptr;
    return menuItems[static_cast<size_t>(index)];
}

CMenuItem* COptionMenu::getCurrent() const
{
    return getEntry(currentIndex);
}

int32_t COptionMenu::getCurrentIndex(bool countSeparator) const
{
    if (countSeparator || currentIndex < 0)
        return currentIndex;
    int32_t index = 0;
    // Counts the non-separator entries before the current one: for A, separator, B with current 2,
    // the result is 1.
    for (int32_t i = 0; i < currentIndex && i < getNbEntries(); ++i)
        if (!menuItems[static_cast<size_t>(i)]->isSeparator())
            ++index;
    return index;
}

bool COptionMenu::setCurrent(int32_t index, bool countSeparator)
{
    if (!countSeparator)
    {
        int32_t counted = -1;
        int32_t real = -1;
        // Maps the separator-free index back to a real one, so 1 in A, separator, B gives 2; when
        // nothing matches, -1 remains and the call fails.
        for (int32_t i = 0; i < getNbEntries(); ++i)
        {
            if (menuItems[static_cast<size_t>(i)]->isSeparator())
                continue;
            if (++counted == index)
            {
                real = i;
                break;
            }
        }
        index = real;
    }
    if (index < 0 || index >= getNbEntries())
        return false;
    currentIndex = index;
    value = static_cast<float>(index);
    setDirty();
    return true;
}

bool COptionMenu::checkEntry(int32_t index, bool state)
{
    CMenuItem* item = getEntry(index);
    if (!item || item->isSeparator())
        return false;
    item->setChecked(state);
    return true;
}

bool COptionMenu::checkEntryAlone(int32_t index)
{
    if (!getEntry(index))
        return false;
    // Every other entry, separators included, is unchecked.
    for (int32_t i = 0; i < getNbEntries(); ++i)
        menuItems[static_cast<size_t>(i)]->setChecked(i == index);
    return true;
}

bool COptionMenu::isCheckEntry(int32_t index) const
{
    CMenuItem* item = getEntry(index);
    return item && item->isChecked();
}

void COptionMenu::setBackgroundWhenClick(CBitmap* bitmap)
{
    bgWhenClick = bitmap;
    setDirty();
}

COptionMenu* COptionMenu::getLastItemMenu(int32_t& idxInMenu) const
{
    // Gives -1 when no pick has been recorded.
    idxInMenu = lastMenu ? lastResult : -1;
    return lastMenu;
}

void COptionMenu::setValue(float val)
{
    // Only values that round to an entry's index count (NaN fails the test too).
    if (!(val >= -0.5f && val < static_cast<float>(getNbEntries()) - 0.5f))
        return;
    // For example, with three entries the valid values lie in [-0.5, 2.5): 1.4 gives 1, and 2.5 is
    // ignored.
    const auto index = static_cast<int32_t>(std::floor(val + 0.5f));
    if (index < 0 || index >= getNbEntries())
        return;
    currentIndex = static_cast<int32_t>(index);
    value = static_cast<float>(index);
    setDirty();
}

void COptionMenu::setMin(float val)
{
    // Only stored; the value is not clamped against it here.
    vmin = val;
}

// The maximum follows the entries, so a set maximum is ignored.
void COptionMenu::setMax(float) {}

float COptionMenu::getMax() const
{
    // For example, four entries give 3, and an empty menu gives 0.
    return static_cast<float>(std::max(getNbEntries() - 1, 0));
}

void COptionMenu::setValueNormalized(float val)
{
    if (!std::isfinite(val))
        return;
    val = std::clamp(val, 0.f, 1.f);
    // For example, with four entries 0.5 maps to 1.5, which setValue rounds to 2.
    setValue(val * getMax());
}

float COptionMenu::getValueNormalized() const
{
    const float maximum = getMax();
    // A menu with at most one entry reports 0.
    return maximum > 0.f ? std::clamp(getValue() / maximum, 0.f, 1.f) : 0.f;
}

void COptionMenu::draw(CDrawContext* context)
{
    if (style & kNoDrawStyle)
    {
        setDirty(false);
        return;
    }
    // The click bitmap is used only while the popup is open.
    drawBack(context, popupView && bgWhenClick ? bgWhenClick.get() : nullptr);
    if (CMenuItem* item = getCurrent())
        drawPlatformText(context, item->getTitle());
    setDirty(false);
}

CMouseEventResult COptionMenu::onMouseDown(CPoint&, const CButtonState& buttons)
{
    if (!(buttons.isLeftButton() || buttons.isRightButton() || (buttons.getModifierState() & kApple)))
        return kMouseEventNotHandled;
    popup();
    // The popup handles the rest, so the move and up events are not wanted.
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool COptionMenu::popup()
{
    CFrame* owner = getFrame();
    // A pending or open popup blocks a second request.
    if (!owner || menuItems.empty() || popupView || popupPending)
        return false;
    popupPending = true;
    // The shared pointer keeps the menu alive until the deferred call runs after event processing.
    SharedPointer<COptionMenu> self(this);
    owner->doAfterEventProcessing(
        [self]()
        {
            self->popupPending = false;
            self->openPopupNow();
        });
    return true;
}

void COptionMenu::openPopupNow()
{
    // State is checked again because it may have changed before the deferred call runs.
    if (popupView || !getFrame() || menuItems.empty())
        return;
    popupView = COptionMenuPopup::open(this);
    if (popupView)
        invalid();
}

void COptionMenu::popupPicked(COptionMenu* menu, int32_t index)
{
    if (!menu)
        return;
    // menu may be a submenu. This menu records it and the index as the last pick, while the value
    // change and the item's command run on menu within one edit gesture, with the command last.
    SharedPointer<COptionMenu> keep(menu);
    SharedPointer<CMenuItem> item(menu->getEntry(index));
    lastResult = index;
    lastMenu = menu;
    menu->beginEdit();
    menu->setValue(static_cast<float>(index));
    menu->valueChanged();
    menu->invalid();
    if (item)
        item->execute();
    menu->endEdit();
}

void COptionMenu::popupClosed()
{
    popupView = nullptr;
    // Redraws so the normal background returns.
    invalid();
}

int32_t COptionMenu::onKeyDown(VstKeyCode& keyCode)
{
    // An open popup receives every key.
    if (popupView)
        return popupView->onKeyDown(keyCode);
    if (keyCode.modifier != 0)
        return -1;
    if (keyCode.virt == VKEY_RETURN || keyCode.virt == VKEY_ENTER)
    {
        popup();
        return 1;
    }
    if (keyCode.virt != VKEY_UP && keyCode.virt != VKEY_DOWN)
        return -1;
    const int32_t step = keyCode.virt == VKEY_UP ? -1 : 1;
    // Walks in the arrow's direction to the next selectable entry; at either end nothing changes,
    // but the key still counts as handled.
    for (int32_t i = currentIndex + step; i >= 0 && i < getNbEntries(); i += step)
    {
        if (!menuItems[static_cast<size_t>(i)]->isSelectable())
            continue;
        beginEdit();
        setValue(static_cast<float>(i));
        valueChanged();
        invalid();
        endEdit();
        break;
    }
    return 1;
}

bool COptionMenu::removed(CView* parent)
{
    if (popupView)
        popupView->close();
    return CParamDisplay::removed(parent);
}

} // namespace VSTGUI
