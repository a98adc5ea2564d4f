#pragma once

#include "SingleChain.h"
#include "TubeCurves.h"

#include <cstdint>

// One valve stage: a static, memoryless transfer curve. The input is mapped through one of the
// tabulated curves with linear interpolation between the points; the first and last segments are
// continued as straight lines beyond -1 and +1, so the curve is piecewise linear over the whole real
// line.
//
// Curve indices: 0 TubeCurveA, 1 TubeCurveB, 2 TubeCurveB2 (same values as B); any other index acts
// as 0.
class TubeStage
{
public:
    TubeStage() = default;

    // Refers to the curve of this index; the last output is kept.
    void selectCurve(std::uint32_t index);

    // Forgets the last output (it becomes 0); the curve stays.
    void clearOutput() { m_dOutput = 0.0; }

    // Audio thread. Computes the curve value for x, stores it as the last output and returns it.
    double processSample(double x)
    {
        const TubeCurveSegments& c = *m_pCurve;
        const double position = 50.0 * x + 50.0;
        double y;
        // The segment index is 50x + 50 truncated toward zero; it is negative exactly when position is
        // -1 or below and above 99 exactly when position is 100 or more. Testing the position first
        // keeps the conversion defined for any input (NaN takes the lower branch and stays NaN).
        if (position > -1.0 && position < 100.0)
        {
            const TubeCurveSegments::Segment& s =
                c.segments[static_cast<std::size_t>(static_cast<int32_t>(position))];
            y = s.base + s.slope * ((x + 1.0) - s.start);
        }
        else if (position >= 100.0)
        {
            y = c.last + c.highSlope * (x - 1.0);
        }
        else
        {
            y = c.first + c.lowSlope * (x + 1.0);
        }
        m_dOutput = y;
        return y;
    }

    // Audio thread. Two stages side by side, the left in lane 0 and the right in lane 1 (Lanes is
    // LanePair or ScalarLanePair): each lane looks up its own segment and computes exactly what
    // processSample does on its own stage. While both inputs lie inside -1 ... +1, which is nearly
    // always, the lanes share every operation but the two table reads.
    template <class Lanes> static Lanes processLanes(TubeStage& left, TubeStage& right, Lanes x)
    {
        const Lanes position = Lanes(50.0) * x + Lanes(50.0);
        if (!position.allBetween(Lanes(-1.0), Lanes(100.0))) [[unlikely]]
            return Lanes(left.processSample(x.left()), right.processSample(x.right()));
        std::int32_t il = 0;
        std::int32_t ir = 0;
        position.truncated(il, ir);
        const TubeCurveSegments::Segment& sl = left.m_pCurve->segments[static_cast<std::size_t>(il)];
        const TubeCurveSegments::Segment& sr = right.m_pCurve->segments[static_cast<std::size_t>(ir)];
        const Lanes y = Lanes(sl.base, sr.base) +
                        Lanes(sl.slope, sr.slope) * ((x + Lanes(1.0)) - Lanes(sl.start, sr.start));
        left.m_dOutput = y.left();
        right.m_dOutput = y.right();
        return y;
    }

    // Audio thread. The stage of one side alone, as the lane type of a single chain says.
    template <CircuitNetworks::Side S>
    static SingleChain<S> processLanes(TubeStage& left, TubeStage& right, SingleChain<S> x)
    {
        TubeStage& stage = S == CircuitNetworks::Side::Left ? left : right;
        return SingleChain<S>(stage.processSample(x.value()));
    }

    double output() const { return m_dOutput; }

private:
    const TubeCurveSegments* m_pCurve = &TubeSegmentsA;
    double m_dOutput = 0.0;
};
