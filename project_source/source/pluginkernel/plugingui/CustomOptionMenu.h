#pragma once

#include "pluginkernel/ICustomView.h"
#include "vstgui/lib/controls/COptionMenu.h"

#include <cstdint>

namespace VSTGUI
{

// An option menu whose entries a core fills at run time (a DynamicViewMessage of kind kFillMenu
// sent through its proxy). A menu of fixed length can be filled from a shorter list: the missing
// entries read "-----", and picking one of them lands on the last real entry instead.
class CustomOptionMenu : public COptionMenu, public ICustomView
{
public:
    static constexpr const char* fillerTitle = "-----";
    // The longest menu a message can build; a larger entry count builds this many entries, so a
    // wrong count cannot exhaust memory or freeze the editor.
    static constexpr uint32_t maximumEntries = 4096;

    CustomOptionMenu(const CRect& size, IControlListener* menuListener, int32_t menuTag,
                     CBitmap* backgroundBitmap = nullptr, CBitmap* backgroundWhenClicked = nullptr,
                     int32_t menuStyle = 0);

    // A pick of a filler entry is turned into a pick of lastEntryIndex before the listener hears it.
    void valueChanged() override;

    // ---- ICustomView ----
    void refreshView() override;
    void pushValue(double value) override;
    // `message` points to a DynamicViewMessage; kinds other than kFillMenu are ignored.
    void receiveMessage(void* message) override;

    int32_t lastEntryIndex = 0; // the last entry that is not a filler
};

} // namespace VSTGUI
