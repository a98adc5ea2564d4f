#pragma once

#include "pluginterfaces/base/Types.h"

#include <memory>

namespace Steinberg
{
class IPlugFrame;
}

namespace VSTGUI
{
class IPlatformFrameConfig;
}

namespace Steinberg::Vst::Quillon
{

// What the editor view needs from the window system it is embedded in, one implementation per
// platform folder (linux/, windows/): the one window type it accepts from hosts, and what the
// toolkit's frame must be handed to open inside the host's window.
class EditorHostPlatform
{
public:
    // The platform this module is built for.
    static std::unique_ptr<EditorHostPlatform> create();

    virtual ~EditorHostPlatform() = default;

    // The platform type string a host passes to attached (terminating zero included).
    virtual FIDString nativeType() const = 0;
    // Gets ready to open in the host's window; `config` is what the frame is opened with (may stay
    // null). False when the host lacks what the frame needs: the editor does not open.
    virtual bool prepare(IPlugFrame* hostFrame, VSTGUI::IPlatformFrameConfig*& config) = 0;
    // Takes back everything registered with the host since prepare.
    virtual void release() = 0;
};

} // namespace Steinberg::Vst::Quillon
