/*
 * Selects the Win32 editor platform: create() returns it, nativeType() reports HWND, and prepare()
 * hands the frame no platform configuration and never fails.
 */
#include "vst3/windows/Win32EditorHostPlatform.h"

#include "pluginterfaces/gui/IPlugView.h"

namespace Steinberg::Vst::Quillon
{

std::unique_ptr<EditorHostPlatform> EditorHostPlatform::create()
{
    return std::make_unique<Win32EditorHostPlatform>();
}

FIDString Win32EditorHostPlatform::nativeType() const
{
    return kPlatformTypeHWND;
}

bool Win32EditorHostPlatform::prepare(IPlugFrame*, VSTGUI::IPlatformFrameConfig*& config)
{
    config = nullptr;
    return true;
}

} // namespace Steinberg::Vst::Quillon
