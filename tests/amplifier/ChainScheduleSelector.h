#pragma once

#include "PluginCore.h"

// Switches how a core evaluates its two chains when both run (the core names it a friend), so the
// tests can hold the lock-step schedules to the sequential one.
class ChainScheduleSelector
{
public:
    using Schedule = PluginCore::ChainSchedule;

    static void select(PluginCore& core, Schedule schedule) { core.m_chainSchedule = schedule; }
};
