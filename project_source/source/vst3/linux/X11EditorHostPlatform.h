#pragma once

#include "vst3/EditorHostPlatform.h"
#include "vstgui/lib/SharedPointer.h"
#include "vstgui/lib/platform/linux/FrameConfig.h"

namespace Steinberg::Vst::Quillon
{

class X11RunLoopAdapter;

// Editors in X11 windows ("X11EmbedWindowID"): the frame's descriptor and timers run on the run
// loop the host offers on its IPlugFrame; there is no other way to run them, so without one the
// editor does not open.
class X11EditorHostPlatform : public EditorHostPlatform
{
public:
    ~X11EditorHostPlatform() override;

    FIDString nativeType() const override;
    bool prepare(IPlugFrame* hostFrame, VSTGUI::IPlatformFrameConfig*& config) override;
    void release() override;

private:
    VSTGUI::SharedPointer<X11RunLoopAdapter> runLoop; // the host's run loop while open
    VSTGUI::X11::FrameConfig frameConfig;
};

} // namespace Steinberg::Vst::Quillon
