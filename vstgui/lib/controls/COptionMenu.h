#pragma once

#include "vstgui/lib/controls/CMenuItem.h"
#include "vstgui/lib/controls/CParamDisplay.h"

#include <vector>

namespace VSTGUI
{

class COptionMenuPopup;

// A parameter display that shows its current entry and, when clicked, pops up the list of
// entries inside the frame. Its value is the index of the current entry; the maximum is
// always the entry count minus one.
//
// Picking an entry (also the current one again) runs, on the menu the entry belongs to:
// begin edit, value = index, value changed, invalid, the entry's command, end edit.
// Closing the list without a pick changes and notifies nothing.
class COptionMenu : public CParamDisplay
{
public:
    using CMenuItemList = std::vector<SharedPointer<CMenuItem>>;

    COptionMenu();
    COptionMenu(const CRect& size, IControlListener* listener, int32_t tag,
                CBitmap* backgroundBitmap = nullptr, CBitmap* bgWhenClick = nullptr, int32_t style = 0);
    ~COptionMenu() override;

    // Entries. Index -1 (or past the end) appends. A title of "-" adds a separator.
    CMenuItem* addEntry(CMenuItem* item, int32_t index = -1); // takes over the caller's reference
    CMenuItem* addEntry(const UTF8String& title, int32_t index = -1, int32_t itemFlags = CMenuItem::kNoFlags);
    CMenuItem* addEntry(COptionMenu* submenu, const UTF8String& title);
    CMenuItem* addSeparator(int32_t index = -1);
    bool removeEntry(int32_t index);
    bool removeAllEntry();
    int32_t getNbEntries() const { return static_cast<int32_t>(menuItems.size()); }
    CMenuItem* getEntry(int32_t index) const;
    const CMenuItemList& getItems() const { return menuItems; }

    CMenuItem* getCurrent() const;
    // With `countSeparator` false, separators are not counted in the index.
    int32_t getCurrentIndex(bool countSeparator = false) const;
    bool setCurrent(int32_t index, bool countSeparator = true);
    bool checkEntry(int32_t index, bool state);
    bool checkEntryAlone(int32_t index);
    bool isCheckEntry(int32_t index) const;

    // Kept for descriptions; the list drawn inside the frame shows one column.
    void setNbItemsPerColumn(int32_t count) { nbItemsPerColumn = count; }
    int32_t getNbItemsPerColumn() const { return nbItemsPerColumn; }
    void setBackgroundWhenClick(CBitmap* bitmap);
    CBitmap* getBackgroundWhenClick() const { return bgWhenClick; }

    // Opens the list after the current event (or at once outside event handling).
    bool popup();
    bool isPopupOpen() const { return popupView != nullptr; }
    // The list view while it is open (tests drive it through the frame).
    COptionMenuPopup* getPopupView() const { return popupView; }
    // The last picked entry: its index and the menu it belongs to (this one or a submenu).
    int32_t getLastResult() const { return lastResult; }
    COptionMenu* getLastItemMenu(int32_t& idxInMenu) const;

    // Called by the list when the user picked `index` of `menu` (this or a submenu).
    void popupPicked(COptionMenu* menu, int32_t index);
    // Called by the list when it closes (picked or not).
    void popupClosed();

    // Rounds; an index outside the entries is ignored.
    void setValue(float val) override;
    void setMin(float val) override;
    void setMax(float val) override;
    float getMax() const override;
    void setValueNormalized(float val) override;
    float getValueNormalized() const override;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    bool removed(CView* parent) override;

protected:
    void openPopupNow();

    CMenuItemList menuItems;
    int32_t currentIndex{-1};
    int32_t nbItemsPerColumn{-1};
    int32_t lastResult{-1};
    COptionMenu* lastMenu{nullptr};
    SharedPointer<CBitmap> bgWhenClick;
    COptionMenuPopup* popupView{nullptr};
    bool popupPending{false};
};

} // namespace VSTGUI
