#pragma once

#include <cstdint>

#if defined(__x86_64__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

// Flush-to-zero (bit 15) and denormals-are-zero (bit 6) of the calling thread's SSE control and
// status register for the life of the scope; the register is restored as it was on exit. A shell
// opens one around each processing call, on the thread that processes, so the host's own threads
// and the other plug-ins on them keep their floating-point mode. Other processors: nothing.
class DenormalFlushScope
{
public:
    static constexpr uint32_t flushBits = 0x8040u;

    DenormalFlushScope() : m_saved(read()) { write(m_saved | flushBits); }
    ~DenormalFlushScope() { write(m_saved); }
    DenormalFlushScope(const DenormalFlushScope&) = delete;
    DenormalFlushScope& operator=(const DenormalFlushScope&) = delete;

private:
    static uint32_t read()
    {
#if defined(__x86_64__) || defined(_M_X64)
        return _mm_getcsr();
#else
        return 0;
#endif
    }

    static void write([[maybe_unused]] uint32_t value)
    {
#if defined(__x86_64__) || defined(_M_X64)
        _mm_setcsr(value);
#endif
    }

    uint32_t m_saved;
};
