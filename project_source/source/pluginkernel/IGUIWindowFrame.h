#pragma once

// The window an editor lives in, as offered by the host shell's editor view. User-interface thread.
class IGUIWindowFrame
{
public:
    virtual bool resizeWindowFrame(double left, double top, double right, double bottom) = 0;
    virtual bool getWindowFrameRect(double& left, double& top, double& right, double& bottom) = 0;
    virtual void setDesignerShown(bool /*shown*/) {}

    virtual ~IGUIWindowFrame() = default;
};
