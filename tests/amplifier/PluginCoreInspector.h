#pragma once

#include "NetworkKind.h"
#include "PluginCore.h"

// Read-only view of a core's private state for the tests (the core names it a friend).
class PluginCoreInspector
{
public:
    explicit PluginCoreInspector(const PluginCore& core) : m_core(core) {}

    const BiQuad& filter(NetworkKind network, CircuitNetworks::Side side) const
    {
        const bool left = side == CircuitNetworks::Side::Left;
        switch (network)
        {
        case NetworkKind::Input:
            return left ? *m_core.m_pInputFilterL : *m_core.m_pInputFilterR;
        case NetworkKind::Coupling1:
            return left ? *m_core.m_pCoupling1L : *m_core.m_pCoupling1R;
        case NetworkKind::Coupling2:
            return left ? *m_core.m_pCoupling2L : *m_core.m_pCoupling2R;
        case NetworkKind::Coupling3:
            return left ? *m_core.m_pCoupling3L : *m_core.m_pCoupling3R;
        case NetworkKind::Tone:
            return left ? *m_core.m_pToneFilterL : *m_core.m_pToneFilterR;
        case NetworkKind::Output:
            break;
        }
        return left ? *m_core.m_pOutputFilterL : *m_core.m_pOutputFilterR;
    }

    int32_t sampleRate() const { return m_core.m_nSampleRate; }
    double ls3Push() const { return m_core.m_dLS3Push; }
    double ls4Push() const { return m_core.m_dLS4Push; }
    double lastToneL() const { return m_core.m_dLastToneL; }
    double lastToneR() const { return m_core.m_dLastToneR; }
    int32_t lastGuitarType() const { return m_core.m_uLastGuitarType; }

private:
    const PluginCore& m_core;
};
