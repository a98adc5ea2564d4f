// Hears mouse activity in a frame before any view does.
#pragma once

#include "vstgui/lib/CButtonState.h"
#include "vstgui/lib/CPoint.h"

namespace VSTGUI
{

class IMouseObserver
{
public:
    virtual ~IMouseObserver() = default;
    // For every view entering or leaving the chain of views under the pointer.
    virtual void onMouseEntered(CView* view, CFrame* frame) = 0;
    virtual void onMouseExited(CView* view, CFrame* frame) = 0;
    // `where` in unscaled frame coordinates; answering kMouseEventHandled stops the event.
    virtual CMouseEventResult onMouseMoved(CFrame* frame, const CPoint& where,
                                           const CButtonState& buttons) = 0;
    virtual CMouseEventResult onMouseDown(CFrame* frame, const CPoint& where,
                                          const CButtonState& buttons) = 0;
};

} // namespace VSTGUI
