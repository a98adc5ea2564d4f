#pragma once

#include "NetworkKind.h"
#include "PluginCore.h"

// Read-only view of a core's private state for the tests (the core names it a friend).
class PluginCoreInspector
{
public:
    explicit PluginCoreInspector(const PluginCore& core) : m_core(core) {}

    // A copy of one side's filter of a network as it stands now.
    BiQuad filter(NetworkKind network, CircuitNetworks::Side side) const
    {
        switch (network)
        {
        case NetworkKind::Input:
            return m_core.m_pInputFilters->filter(side);
        case NetworkKind::Coupling1:
            return m_core.m_pCouplings1->filter(side);
        case NetworkKind::Coupling2:
            return m_core.m_pCouplings2->filter(side);
        case NetworkKind::Coupling3:
            return m_core.m_pCouplings3->filter(side);
        case NetworkKind::Tone:
            return m_core.m_pToneFilters->filter(side);
        case NetworkKind::Output:
            break;
        }
        return m_core.m_pOutputFilters->filter(side);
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
