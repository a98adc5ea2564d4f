#pragma once

class IGUIWindowFrame;

// An editor that can be told which window frame it lives in. User-interface thread.
class IGUIView
{
public:
    // Stores the frame; null detaches.
    virtual void attachWindowFrame(IGUIWindowFrame* windowFrame) = 0;

    virtual ~IGUIView() = default;
};
