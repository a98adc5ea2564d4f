#pragma once

#include "vst3/EditorHostPlatform.h"

namespace Steinberg::Vst::Quillon
{

// Editors in Win32 windows ("HWND"): the frame is a child window of the host's HWND and runs its
// timers and painting on the message queue of the user-interface thread, so it needs nothing
// from the host's frame.
class Win32EditorHostPlatform : public EditorHostPlatform
{
public:
    FIDString nativeType() const override;
    bool prepare(IPlugFrame* hostFrame, VSTGUI::IPlatformFrameConfig*& config) override;
    void release() override {}
};

} // namespace Steinberg::Vst::Quillon
