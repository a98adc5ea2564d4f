// What a frame asks of the editor that created it.
#pragma once

#include "vstgui/lib/vstguifwd.h"

namespace VSTGUI
{

class VSTGUIEditorInterface
{
public:
    virtual ~VSTGUIEditorInterface() = default;

    virtual void doIdleStuff() {}
    // A control with this tag starts / ends a user edit.
    virtual void beginEdit([[maybe_unused]] int32 tag) {}
    virtual void endEdit([[maybe_unused]] int32 tag) {}
    // 0 circular, 1 relative circular, 2 linear; -1 = the frame's default (circular).
    virtual int32 getKnobMode() const { return -1; }
    virtual bool beforeSizeChange([[maybe_unused]] const CRect& newSize,
                                  [[maybe_unused]] const CRect& oldSize)
    {
        return true;
    }
    virtual CFrame* getFrame() const { return frame; }

protected:
    CFrame* frame{nullptr};
};

} // namespace VSTGUI
