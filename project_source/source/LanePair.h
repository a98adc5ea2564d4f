#pragma once

// The lane type of the lock-step chains: two doubles, lane 0 the left chain and lane 1 the right.
// On x86-64 the pair lives in one SSE2 register and each operator is one packed instruction doing
// the same IEEE operation per lane as the scalar code (separate multiply and add; the build forbids
// contraction into fused multiply-add). Elsewhere LanePair is ScalarLanePair.

#include "ScalarLanePair.h"

#if defined(__SSE2__) || defined(_M_X64)

#include <cstdint>
#include <emmintrin.h>

class LanePair
{
public:
    LanePair() : m_v(_mm_setzero_pd()) {}
    LanePair(double left, double right) : m_v(_mm_set_pd(right, left)) {}
    explicit LanePair(double both) : m_v(_mm_set1_pd(both)) {}

    // Two doubles in memory, left first.
    static LanePair load(const double* both) { return LanePair(_mm_loadu_pd(both)); }
    void store(double* both) const { _mm_storeu_pd(both, m_v); }

    double left() const { return _mm_cvtsd_f64(m_v); }
    double right() const { return _mm_cvtsd_f64(_mm_unpackhi_pd(m_v, m_v)); }

    friend LanePair operator+(LanePair a, LanePair b) { return LanePair(_mm_add_pd(a.m_v, b.m_v)); }
    friend LanePair operator-(LanePair a, LanePair b) { return LanePair(_mm_sub_pd(a.m_v, b.m_v)); }
    friend LanePair operator*(LanePair a, LanePair b) { return LanePair(_mm_mul_pd(a.m_v, b.m_v)); }

    // True when at least one lane lies inside [lower, upper] (NaN never does).
    bool anyInside(LanePair lower, LanePair upper) const
    {
        return _mm_movemask_pd(inside(lower, upper)) != 0;
    }

    // Each lane inside [lower, upper] becomes +0; the others (NaN included: its comparisons are
    // false) pass unchanged.
    LanePair flushedInside(LanePair lower, LanePair upper) const
    {
        return LanePair(_mm_andnot_pd(inside(lower, upper), m_v));
    }

    // True when both lanes lie strictly between lower and upper (NaN never does).
    bool allBetween(LanePair lower, LanePair upper) const
    {
        const __m128d between = _mm_and_pd(_mm_cmpgt_pd(m_v, lower.m_v), _mm_cmplt_pd(m_v, upper.m_v));
        return _mm_movemask_pd(between) == 3;
    }

    // Both lanes truncated toward zero to 32-bit integers, as static_cast<int32_t> does on each;
    // only for lanes that fit (the packed conversion gives INT32_MIN where the cast is undefined).
    void truncated(std::int32_t& left, std::int32_t& right) const
    {
        const __m128i both = _mm_cvttpd_epi32(m_v);
        left = _mm_cvtsi128_si32(both);
        right = _mm_cvtsi128_si32(_mm_shuffle_epi32(both, 1));
    }

private:
    explicit LanePair(__m128d v) : m_v(v) {}

    __m128d inside(LanePair lower, LanePair upper) const
    {
        return _mm_and_pd(_mm_cmpge_pd(m_v, lower.m_v), _mm_cmple_pd(m_v, upper.m_v));
    }

    __m128d m_v;
};

#else

using LanePair = ScalarLanePair;

#endif
