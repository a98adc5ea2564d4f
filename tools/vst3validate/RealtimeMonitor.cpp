/*
 * Records, without allocating, the calls the interposer reports on a watched thread: each distinct
 * name takes one slot of a fixed table holding its count and the block number current when it
 * first happened. Watching is a per-thread flag, while the table and block number are shared by
 * all threads. reset() empties the table, watch() brackets the code observed and calls() reads the
 * table afterwards.
 */
#include "RealtimeMonitor.h"

#include <atomic>
#include <cstring>

namespace
{

constexpr int kMaxNames = 48;

struct Slot
{
    std::atomic<const char*> name{nullptr};
    std::atomic<std::uint64_t> count{0};
    std::atomic<std::int64_t> firstBlock{-1};
};

// Slots fill from the front, so calls() stops at the first empty one; once all 48 hold other
// names, a new name is not counted.
Slot g_slots[kMaxNames];
std::atomic<int> g_available{0}; // 0 none, 1 interposed, 2 sanitizer hooks
std::atomic<std::int64_t> g_block{0};
thread_local int t_watching = 0;

} // namespace

extern "C" int vst3validate_rt_watching(void)
{
    return t_watching;
}

extern "C" void vst3validate_rt_note(const char* name)
{
    // The interposer already tests the flag; testing again here keeps a direct call from an
    // unwatched thread out of the table.
    if (!t_watching)
        return;
    t_watching = 0; // nothing below may count itself
    for (auto& slot : g_slots)
    {
        const char* current = slot.name.load(std::memory_order_relaxed);
        if (current == nullptr)
        {
            slot.name.store(name, std::memory_order_relaxed);
            slot.firstBlock.store(g_block.load(std::memory_order_relaxed), std::memory_order_relaxed);
            current = name;
        }
        // The header asks for string literals, so a repeated name is usually the same pointer;
        // strcmp covers equal text at another address.
        if (current == name || std::strcmp(current, name) == 0)
        {
            slot.count.fetch_add(1, std::memory_order_relaxed);
            break;
        }
    }
    t_watching = 1;
}

extern "C" void vst3validate_rt_available(int sanitizerHooks)
{
    g_available.store(sanitizerHooks ? 2 : 1);
}

namespace vst3validate
{

bool RealtimeMonitor::available()
{
    return g_available.load() != 0;
}

std::string RealtimeMonitor::method()
{
    switch (g_available.load())
    {
    case 1:
        return "allocator and blocking calls interposed in this process";
    case 2:
        return "sanitizer allocator hooks and interposed blocking calls";
    default:
        return absence();
    }
}

void RealtimeMonitor::watch(bool on)
{
    t_watching = on ? 1 : 0;
}

void RealtimeMonitor::setBlock(std::int64_t block)
{
    g_block.store(block, std::memory_order_relaxed);
}

std::vector<RealtimeMonitor::Call> RealtimeMonitor::calls()
{
    std::vector<Call> result;
    for (auto& slot : g_slots)
    {
        const char* name = slot.name.load();
        if (name == nullptr)
            break;
        result.push_back({name, slot.count.load(), slot.firstBlock.load()});
    }
    return result;
}

void RealtimeMonitor::reset()
{
    for (auto& slot : g_slots)
    {
        slot.name.store(nullptr);
        slot.count.store(0);
        slot.firstBlock.store(-1);
    }
}

} // namespace vst3validate
