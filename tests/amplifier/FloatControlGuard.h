#pragma once

#include <cstdint>

#if defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

// Restores the calling thread's SSE control and status register on scope exit, so a test that lets
// the core set flush-to-zero and denormals-are-zero leaves the thread as it found it.
class FloatControlGuard
{
public:
    FloatControlGuard() : m_saved(read()) {}
    ~FloatControlGuard() { write(m_saved); }
    FloatControlGuard(const FloatControlGuard&) = delete;
    FloatControlGuard& operator=(const FloatControlGuard&) = delete;

    static uint32_t read()
    {
#if defined(__x86_64__) || defined(_M_X64)
        return _mm_getcsr();
#else
        return 0;
#endif
    }

    // The control bits only: the exception flags (bits 0 to 5) are sticky status that any
    // floating-point operation may set.
    static uint32_t readControl()
    {
        return read() & ~0x3Fu;
    }

    static void write([[maybe_unused]] uint32_t value)
    {
#if defined(__x86_64__) || defined(_M_X64)
        _mm_setcsr(value);
#endif
    }

private:
    uint32_t m_saved;
};
