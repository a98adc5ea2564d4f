/*
 * Builds a menu whose entries a core fills at run time. receiveMessage rebuilds the entries from a
 * kFillMenu message, padding the list with filler entries up to the requested count, which is
 * capped at maximumEntries, and records the last real entry. valueChanged then redirects a pick of
 * a filler entry to that real entry before the base class informs the listener. refreshView only
 * redraws the menu, and pushValue ignores its value.
 */
#include "pluginkernel/plugingui/CustomOptionMenu.h"

#include "customviews/DynamicViewMessage.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI
{

CustomOptionMenu::CustomOptionMenu(const CRect& size, IControlListener* menuListener, int32_t menuTag,
                                   CBitmap* backgroundBitmap, CBitmap* backgroundWhenClicked,
                                   int32_t menuStyle)
    : COptionMenu(size, menuListener, menuTag, backgroundBitmap, backgroundWhenClicked, menuStyle)
{
    setNbItemsPerColumn(8);
}

void CustomOptionMenu::valueChanged()
{
    // The value is rounded to the nearest index; an index with no entry gives null and is passed
    // on unchanged.
    const CMenuItem* picked = getEntry(static_cast<int32_t>(std::lround(getValue())));
    if (picked && picked->getTitle() == fillerTitle)
    {
        setValue(static_cast<float>(lastEntryIndex));
        // setDirty marks the replaced value so the menu is redrawn.
        setDirty();
    }
    COptionMenu::valueChanged();
}

void CustomOptionMenu::refreshView()
{
    invalid();
}

void CustomOptionMenu::pushValue(double) {}

void CustomOptionMenu::receiveMessage(void* message)
{
    const auto* dynamic = static_cast<const DynamicViewMessage*>(message);
    if (!dynamic || dynamic->messageKind != DynamicViewMessage::kFillMenu)
        return;
    // Old entries go first, so repeated fills never add to an earlier list.
    removeAllEntry();
    const uint32_t count = std::min(dynamic->entryCount, maximumEntries);
    for (uint32_t i = 0; i < count; ++i)
    {
        const bool real = i < dynamic->strings.size();
        // Example: entryCount 5 with 3 strings gives entries 0 to 2 real and entries 3 and 4 as
        // "-----", with lastEntryIndex 2; each entry's tag is its index.
        addEntry(real ? dynamic->strings[i] : std::string(fillerTitle), static_cast<int32_t>(i));
        if (real && dynamic->strings[i] != fillerTitle)
            lastEntryIndex = static_cast<int32_t>(i);
    }
    // This keeps the redirect target from ever being a negative index.
    if (lastEntryIndex < 0)
        lastEntryIndex = 0;
}

} // namespace VSTGUI
