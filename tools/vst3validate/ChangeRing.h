#pragma once

#include "pluginterfaces/vst/VstTypes.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace vst3validate
{

/** Parameter changes between the UI thread and the audio thread, one ring per direction: one
    writer, one reader, fixed size, no lock and no allocation (what a host's edit path uses between
    performEdit and process, and its automation path back to the controller). A full ring drops the
    change. */
class ChangeRing
{
public:
    struct Change
    {
        Steinberg::Vst::ParamID id;
        Steinberg::Vst::ParamValue value;
    };

    bool push(const Change& change)
    {
        const std::size_t head = m_head.load(std::memory_order_relaxed);
        const std::size_t next = (head + 1) % kSize;
        if (next == m_tail.load(std::memory_order_acquire))
            return false;
        m_slots[head] = change;
        m_head.store(next, std::memory_order_release);
        return true;
    }

    bool pop(Change& change)
    {
        const std::size_t tail = m_tail.load(std::memory_order_relaxed);
        if (tail == m_head.load(std::memory_order_acquire))
            return false;
        change = m_slots[tail];
        m_tail.store((tail + 1) % kSize, std::memory_order_release);
        return true;
    }

private:
    static constexpr std::size_t kSize = 1024;
    std::array<Change, kSize> m_slots{};
    std::atomic<std::size_t> m_head{0};
    std::atomic<std::size_t> m_tail{0};
};

} // namespace vst3validate
