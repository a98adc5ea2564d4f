#pragma once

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

    // Each lane inside [lower, upper] becomes +0; the others (NaN included) pass unchanged.
    ScalarLanePair flushedInside(ScalarLanePair lower, ScalarLanePair upper) const
    {
        return {flushed(m_dLeft, lower.m_dLeft, upper.m_dLeft), flushed(m_dRight, lower.m_dRight, upper.m_dRight)};
    }

private:
    static double flushed(double y, double lower, double upper) { return y >= lower && y <= upper ? 0.0 : y; }

    double m_dLeft = 0.0;
    double m_dRight = 0.0;
};
