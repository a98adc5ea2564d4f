#pragma once

// The lane type of the lock-step chains: two doubles, lane 0 the left chain and lane 1 the right.
// On x86-64 the pair lives in one SSE2 register and each operator is one packed instruction doing
// the same IEEE operation per lane as the scalar code (separate multiply and add; the build forbids
// contraction into fused multiply-add). Elsewhere LanePair is ScalarLanePair.

#include "ScalarLanePair.h"

#if defined(__SSE2__) || defined(_M_X64)

#include <emmintrin.h>

class LanePair
{
public:
    LanePair() : m_v(_mm_setzero_pd()) {}
    LanePair(double left, double right) : m_v(_mm_set_pd(right, left)) {}
    explicit LanePair(double both) : m_v(_mm_set1_pd(both)) {}

    double left() const { return _mm_cvtsd_f64(m_v); }
    double right() const { return _mm_cvtsd_f64(_mm_unpackhi_pd(m_v, m_v)); }

    friend LanePair operator+(LanePair a, LanePair b) { return LanePair(_mm_add_pd(a.m_v, b.m_v)); }
    friend LanePair operator-(LanePair a, LanePair b) { return LanePair(_mm_sub_pd(a.m_v, b.m_v)); }
    friend LanePair operator*(LanePair a, LanePair b) { return LanePair(_mm_mul_pd(a.m_v, b.m_v)); }

    // Each lane inside [lower, upper] becomes +0; the others (NaN included: its comparisons are
    // false) pass unchanged.
    LanePair flushedInside(LanePair lower, LanePair upper) const
    {
        const __m128d inside = _mm_and_pd(_mm_cmpge_pd(m_v, lower.m_v), _mm_cmple_pd(m_v, upper.m_v));
        return LanePair(_mm_andnot_pd(inside, m_v));
    }

private:
    explicit LanePair(__m128d v) : m_v(v) {}

    __m128d m_v;
};

#else

using LanePair = ScalarLanePair;

#endif
