#pragma once

#include <cstdint>

// Two doubles processed side by side in plain scalar code: lane 0 is the left chain, lane 1 the
// right. Every operation is the ordinary IEEE double operation, lane by lane, so a computation on a
// pair gives each lane exactly what the same computation on that lane alone gives. It is the lane
// type on processors without packed doubles, and the reference the packed type is tested against.
class ScalarLanePair
{
public:
    ScalarLanePair() = default;
    ScalarLanePair(double left, double right) : m_dLeft(left), m_dRight(right) {}
    explicit ScalarLanePair(double both) : m_dLeft(both), m_dRight(both) {}

    // Two doubles in memory, left first.
    static ScalarLanePair load(const double* both) { return {both[0], both[1]}; }
    void store(double* both) const
    {
        both[0] = m_dLeft;
        both[1] = m_dRight;
    }

    double left() const { return m_dLeft; }
    double right() const { return m_dRight; }

    friend ScalarLanePair operator+(ScalarLanePair a, ScalarLanePair b)
    {
        return {a.m_dLeft + b.m_dLeft, a.m_dRight + b.m_dRight};
    }
    friend ScalarLanePair operator-(ScalarLanePair a, ScalarLanePair b)
    {
        return {a.m_dLeft - b.m_dLeft, a.m_dRight - b.m_dRight};
    }
    friend ScalarLanePair operator*(ScalarLanePair a, ScalarLanePair b)
    {
        return {a.m_dLeft * b.m_dLeft, a.m_dRight * b.m_dRight};
    }

    // True when at least one lane lies inside [lower, upper] (NaN never does).
    bool anyInside(ScalarLanePair lower, ScalarLanePair upper) const
    {
        return inside(m_dLeft, lower.m_dLeft, upper.m_dLeft) ||
               inside(m_dRight, lower.m_dRight, upper.m_dRight);
    }

    // Each lane inside [lower, upper] becomes +0; the others (NaN included) pass unchanged.
    ScalarLanePair flushedInside(ScalarLanePair lower, ScalarLanePair upper) const
    {
        return {flushed(m_dLeft, lower.m_dLeft, upper.m_dLeft),
                flushed(m_dRight, lower.m_dRight, upper.m_dRight)};
    }

    // True when both lanes lie strictly between lower and upper (NaN never does).
    bool allBetween(ScalarLanePair lower, ScalarLanePair upper) const
    {
        return m_dLeft > lower.m_dLeft && m_dLeft < upper.m_dLeft && m_dRight > lower.m_dRight &&
               m_dRight < upper.m_dRight;
    }

    // Both lanes truncated toward zero; only for lanes that fit in 32 bits.
    void truncated(std::int32_t& left, std::int32_t& right) const
    {
        left = static_cast<std::int32_t>(m_dLeft);
        right = static_cast<std::int32_t>(m_dRight);
    }

private:
    static bool inside(double y, double lower, double upper) { return y >= lower && y <= upper; }
    static double flushed(double y, double lower, double upper) { return inside(y, lower, upper) ? 0.0 : y; }

    double m_dLeft = 0.0;
    double m_dRight = 0.0;
};
