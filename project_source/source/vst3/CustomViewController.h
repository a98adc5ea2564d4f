#pragma once

#include "pluginkernel/ICustomView.h"

#include <atomic>
#include <thread>

namespace Steinberg::Vst::Quillon
{

// The stable stand-in that the core keeps for one registered custom view or sub-controller. It
// forwards to the view it currently wraps and does nothing while it wraps none, so the core may call
// it at any time, also after the editor has closed. Owned by the GUIPluginConnector.
//
// The core may call it on its own thread (pushValue from the audio thread) while the editor
// re-points or detaches it on the user-interface thread. Each call counts itself in flight before it
// reads the wrapped view; setWrappedView publishes the new view and then waits until no call that
// may have read the old one is still running, so the editor may destroy the old view as soon as
// setWrappedView returns. The calling side never waits.
class CustomViewController : public ICustomView
{
public:
    explicit CustomViewController(ICustomView* view) : wrappedView(view) {}

    void refreshView() override
    {
        InFlight call(*this);
        if (ICustomView* view = call.view())
            view->refreshView();
    }

    void pushValue(double value) override
    {
        InFlight call(*this);
        if (ICustomView* view = call.view())
            view->pushValue(value);
    }

    void receiveMessage(void* message) override
    {
        InFlight call(*this);
        if (ICustomView* view = call.view())
            view->receiveMessage(message);
    }

    ~CustomViewController() override = default;

    ICustomView* getWrappedView() const { return wrappedView.load(std::memory_order_acquire); }

    // Must not be called from inside a call through this proxy (it would wait for itself).
    void setWrappedView(ICustomView* view)
    {
        wrappedView.store(view, std::memory_order_seq_cst);
        while (callsInFlight.load(std::memory_order_seq_cst) != 0)
            std::this_thread::yield();
    }

private:
    class InFlight
    {
    public:
        explicit InFlight(CustomViewController& p) : proxy(p)
        {
            proxy.callsInFlight.fetch_add(1, std::memory_order_seq_cst);
        }
        ~InFlight() { proxy.callsInFlight.fetch_sub(1, std::memory_order_release); }
        InFlight(const InFlight&) = delete;
        InFlight& operator=(const InFlight&) = delete;
        ICustomView* view() const { return proxy.wrappedView.load(std::memory_order_seq_cst); }

    private:
        CustomViewController& proxy;
    };

    std::atomic<ICustomView*> wrappedView{nullptr}; // borrowed; null while detached
    std::atomic<int> callsInFlight{0};
};

} // namespace Steinberg::Vst::Quillon
