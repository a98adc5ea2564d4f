#include "TubeStage.h"

void TubeStage::selectCurve(std::uint32_t index)
{
    switch (index)
    {
    case 1:
        m_pCurve = &TubeCurveB;
        break;
    case 2:
        m_pCurve = &TubeCurveB2;
        break;
    default:
        m_pCurve = &TubeCurveA;
        break;
    }
}
