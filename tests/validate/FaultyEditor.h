#pragma once

#include "pluginterfaces/gui/IRunLoop.h"
#include "pluginterfaces/gui/ITimerHandler.h"
#include "sdk/gui/CPluginView.h"

#include <functional>

namespace fixture
{

/** The fixture's editor: an X11-embeddable view without a window of its own that reads the gain
    on a timer of the host's run loop, as an editor's meter or value display does. What it reads
    comes from `readGain`, so the plug-in decides whether that read is synchronised. */
class FaultyEditor : public Steinberg::CPluginView, public Steinberg::Linux::ITimerHandler
{
public:
    explicit FaultyEditor(std::function<double()> readGain);

    double shownGain() const { return m_shown; }

    Steinberg::tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override;
    void attachedToParent() override;
    void removedFromParent() override;
    void PLUGIN_API onTimer() override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    REFCOUNT_METHODS(CPluginView)

private:
    std::function<double()> m_readGain;
    Steinberg::Linux::IRunLoop* m_runLoop = nullptr;
    double m_shown = 0.0;
};

} // namespace fixture
