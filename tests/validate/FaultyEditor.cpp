/*
 * Provides a 240 by 120 view that embeds only in X11 windows. On attach it asks the host frame for
 * a run loop and registers itself as a 16 ms timer handler. Each tick copies the injected reader's
 * gain into m_shown. Removal unregisters the timer and releases the run loop.
 */
#include "FaultyEditor.h"

#include <cstring>
#include <utility>

namespace fixture
{

using namespace Steinberg;

namespace
{

const ViewRect kSize(0, 0, 240, 120);

} // namespace

FaultyEditor::FaultyEditor(std::function<double()> readGain)
    : CPluginView(&kSize), m_readGain(std::move(readGain))
{
}

tresult PLUGIN_API FaultyEditor::isPlatformTypeSupported(FIDString type)
{
    return type != nullptr && std::strcmp(type, kPlatformTypeX11EmbedWindowID) == 0 ? kResultTrue
                                                                                    : kResultFalse;
}

void FaultyEditor::attachedToParent()
{
    // queryInterface hands back a referenced run loop, which removedFromParent releases. Without a
    // frame or run loop no timer runs and m_shown stays 0.
    if (plugFrame != nullptr &&
        plugFrame->queryInterface(Linux::IRunLoop::iid, reinterpret_cast<void**>(&m_runLoop)) == kResultOk &&
        m_runLoop != nullptr)
        m_runLoop->registerTimer(this, 16);
}

void FaultyEditor::removedFromParent()
{
    if (m_runLoop != nullptr)
    {
        m_runLoop->unregisterTimer(this);
        m_runLoop->release();
        m_runLoop = nullptr;
    }
}

void PLUGIN_API FaultyEditor::onTimer()
{
    m_shown = m_readGain();
}

tresult PLUGIN_API FaultyEditor::queryInterface(const TUID iid, void** obj)
{
    // Answering ITimerHandler here lets the run loop reach onTimer through this view.
    QUERY_INTERFACE(iid, obj, Linux::ITimerHandler::iid, Linux::ITimerHandler)
    return CPluginView::queryInterface(iid, obj);
}

} // namespace fixture
