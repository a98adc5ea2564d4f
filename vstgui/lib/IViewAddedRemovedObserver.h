// Hears every view attached to or removed from a frame.
#pragma once

#include "vstgui/lib/vstguifwd.h"

namespace VSTGUI
{

class IViewAddedRemovedObserver
{
public:
    virtual ~IViewAddedRemovedObserver() = default;
    virtual void onViewAdded(CFrame* frame, CView* view) = 0;
    virtual void onViewRemoved(CFrame* frame, CView* view) = 0;
};

} // namespace VSTGUI
