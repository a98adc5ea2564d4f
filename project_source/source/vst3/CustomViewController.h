#pragma once

#include "pluginkernel/ICustomView.h"

namespace Steinberg::Vst::Quillon
{

// The stable stand-in that the core keeps for one registered custom view or sub-controller. It
// forwards to the view it currently wraps and does nothing while it wraps none, so the core may call
// it at any time, also after the editor has closed. Owned by the GUIPluginConnector.
class CustomViewController : public ICustomView
{
public:
    explicit CustomViewController(ICustomView* view) : wrappedView(view) {}

    void refreshView() override
    {
        if (wrappedView)
            wrappedView->refreshView();
    }

    void pushValue(double value) override
    {
        if (wrappedView)
            wrappedView->pushValue(value);
    }

    void receiveMessage(void* message) override
    {
        if (wrappedView)
            wrappedView->receiveMessage(message);
    }

    ~CustomViewController() override = default;

    ICustomView* getWrappedView() const { return wrappedView; }
    void setWrappedView(ICustomView* view) { wrappedView = view; }

private:
    ICustomView* wrappedView = nullptr; // borrowed; null while detached
};

} // namespace Steinberg::Vst::Quillon
