// The core pushes into a custom view's proxy from its own thread while the editor detaches the view
// and destroys it. Once setWrappedView(nullptr) has returned, no call may still be inside the old
// view: ThreadSanitizer (and AddressSanitizer in the sanitizer build) report any access to the
// destroyed view.
#include "vst3/CustomViewController.h"

#include <atomic>
#include <cstdio>
#include <thread>

namespace
{
struct CountingView : ICustomView
{
    long calls = 0; // touched by the pushing thread only, and by the destructor
    void refreshView() override {}
    void pushValue(double) override { ++calls; }
    void receiveMessage(void*) override { ++calls; }
};
} // namespace

int main()
{
    for (int round = 0; round < 300; ++round)
    {
        auto* view = new CountingView;
        Steinberg::Vst::Quillon::CustomViewController proxy(view);
        std::atomic<bool> started{false};
        std::atomic<bool> stop{false};
        std::thread core(
            [&]
            {
                started.store(true);
                while (!stop.load(std::memory_order_relaxed))
                {
                    proxy.pushValue(0.5);
                    proxy.receiveMessage(nullptr);
                }
            });
        while (!started.load())
            std::this_thread::yield();
        proxy.setWrappedView(nullptr); // the editor removes the view...
        delete view;                   // ...and it goes away while the core keeps pushing
        stop.store(true);
        core.join();
    }
    std::puts("300 rounds: no call reached a destroyed view");
    return 0;
}
