#pragma once

#include <atomic>

// A float that one thread may write while another reads or writes it: every access is a relaxed
// atomic load or store. On x86-64 and ARM64 that is the same single move instruction as a plain
// float access, so values, results and speed stay as they were; what it rules out is the data race
// (a compiler may not tear, cache or re-read a relaxed atomic). It orders nothing else: a reader may
// see an older value, never a mixture of two. Converts to and from float, so it reads like the float
// it replaces.
class SharedFloat
{
public:
    SharedFloat(float v = 0.0f) noexcept : bits(v) {}
    SharedFloat(const SharedFloat& other) noexcept : bits(other.load()) {}

    SharedFloat& operator=(float v) noexcept
    {
        store(v);
        return *this;
    }
    SharedFloat& operator=(const SharedFloat& other) noexcept
    {
        store(other.load());
        return *this;
    }

    operator float() const noexcept { return load(); }

    float load() const noexcept { return bits.load(std::memory_order_relaxed); }
    void store(float v) noexcept { bits.store(v, std::memory_order_relaxed); }

private:
    static_assert(std::atomic<float>::is_always_lock_free, "the audio thread takes no lock");
    std::atomic<float> bits;
};
