#pragma once

#include "vstgui/lib/controls/CTextButton.h"

#include <cstdint>

namespace VSTGUI
{

// A momentary text button that stays pressed until released (wherever the pointer goes) and
// whose listener hears the press, the release or both, as notifyMode says: 0 press (1.0) and
// release (minimum), 1 release only, 2 press only. Drawn highlighted above the half value, and
// with its icon also while mouse input is disabled.
class TextButtonEx : public CTextButton
{
public:
    enum NotifyMode : int32_t
    {
        kNotifyPressAndRelease = 0,
        kNotifyRelease = 1,
        kNotifyPress = 2
    };

    TextButtonEx(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr title,
                 Style style = kKickStyle);

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;

    float entryValue = 0.0f;
    int32_t notifyMode = kNotifyPressAndRelease;
};

} // namespace VSTGUI
