// A repeating user-interface-thread timer that notifies its target with kMsgTimer.
#pragma once

#include "vstgui/lib/CBaseObject.h"
#include "vstgui/lib/SharedPointer.h"
#include "vstgui/lib/platform/IPlatformTimer.h"

#include <functional>

namespace VSTGUI
{

class CVSTGUITimer : public CBaseObject, public IPlatformTimerCallback
{
public:
    // The message a firing timer sends; compare by identity (message == CVSTGUITimer::kMsgTimer).
    // Defined once in the library, so that every user sees the same pointer.
    static const IdStringPtr kMsgTimer;
    using CallbackFunc = std::function<void(CVSTGUITimer*)>;

    // The target is not remembered; it must outlive the timer's running time.
    CVSTGUITimer(CBaseObject* target, uint32 fireTime = 100, bool doStart = false);
    CVSTGUITimer(CallbackFunc callback, uint32 fireTime = 100, bool doStart = true);
    ~CVSTGUITimer() override;

    // Start while running does nothing. Answers false when no platform timer could be made.
    bool start();
    bool stop();
    bool isRunning() const { return platformTimer != nullptr; }
    // A different period stops, sets, and restarts the timer if it was running.
    bool setFireTime(uint32 newFireTime);
    uint32 getFireTime() const { return fireTime; }

    void fire() override;

private:
    uint32 fireTime;
    CBaseObject* target{nullptr};
    CallbackFunc callback;
    SharedPointer<IPlatformTimer> platformTimer;
};

} // namespace VSTGUI
