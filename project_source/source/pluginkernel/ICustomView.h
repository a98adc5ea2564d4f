#pragma once

// A view of the editor that a core may feed with data. pushValue and receiveMessage are called by
// one producer thread at a time and must not block; refreshView runs on the user-interface thread.
class ICustomView
{
public:
    // Take what has arrived and redraw.
    virtual void refreshView() = 0;
    virtual void pushValue(double /*value*/) {}
    virtual void receiveMessage(void* /*message*/) {}

    virtual ~ICustomView() = default;
};
