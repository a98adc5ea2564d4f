// Sees key events before the focus view does.
#pragma once

#include "vstgui/lib/VstKeyCode.h"

namespace VSTGUI
{

class IKeyboardHook
{
public:
    virtual ~IKeyboardHook() = default;
    // Answer 1 when the key was handled (it goes no further), -1 otherwise.
    virtual int32 onKeyDown(const VstKeyCode& code, CFrame* frame) = 0;
    virtual int32 onKeyUp(const VstKeyCode& code, CFrame* frame) = 0;
};

} // namespace VSTGUI
