#pragma once

#include "vstgui/lib/controls/CKickButton.h"

#include <cstdint>

namespace VSTGUI
{

// A momentary bitmap button whose listener hears the press, the release or both, as
// notifyMode says: 0 press (1.0) and release (minimum), 1 release only, 2 press only. The
// release notifies wherever the pointer is.
class CKickButtonEx : public CKickButton
{
public:
    enum NotifyMode : int32_t
    {
        kNotifyPressAndRelease = 0,
        kNotifyRelease = 1,
        kNotifyPress = 2
    };

    CKickButtonEx(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                  const CPoint& offset = CPoint(0, 0));

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;

    int32_t notifyMode = kNotifyPressAndRelease;
};

} // namespace VSTGUI
