// Platform-specific settings handed to CFrame::open (Linux: X11::FrameConfig).
#pragma once

namespace VSTGUI
{

class IPlatformFrameConfig
{
public:
    virtual ~IPlatformFrameConfig() = default;
};

} // namespace VSTGUI
