/*
 * Brackets each audio period with the call monitor: begin labels the period and starts watching,
 * end stops watching and counts it, and report summarizes what the monitor caught once audio has
 * stopped.
 */
#include "RealtimeWatch.h"

#include "RealtimeMonitor.h"

#include <atomic>

namespace marrowtone
{

namespace
{
// Periods finished so far. begin hands this count to the monitor as the block number, which report
// prints as a call's first period.
std::atomic<std::int64_t> g_periods{0};
}

bool RealtimeWatch::available()
{
    return vst3validate::RealtimeMonitor::available();
}

void RealtimeWatch::begin()
{
    vst3validate::RealtimeMonitor::setBlock(g_periods.load(std::memory_order_relaxed));
    vst3validate::RealtimeMonitor::watch(true);
}

void RealtimeWatch::end()
{
    vst3validate::RealtimeMonitor::watch(false);
    // Counted after watching stops, so the next begin labels its period one higher.
    g_periods.fetch_add(1, std::memory_order_relaxed);
}

std::string RealtimeWatch::report(bool& clean)
{
    const auto calls = vst3validate::RealtimeMonitor::calls();
    std::string text = std::to_string(g_periods.load()) + " audio periods watched (" +
                       vst3validate::RealtimeMonitor::method() + "): ";
    clean = calls.empty();
    if (clean)
        return text + "no allocation, lock or blocking call";
    for (std::size_t i = 0; i < calls.size(); ++i)
        text += (i ? ", " : "") + calls[i].name + " x" + std::to_string(calls[i].count) +
                " (first in period " + std::to_string(calls[i].firstBlock) + ")";
    return text;
}

} // namespace marrowtone
