/*
 * Points a stage at the segment table for a curve index: 1 picks B, 2 picks B2, and any other
 * index picks A.
 */
#include "TubeStage.h"

void TubeStage::selectCurve(std::uint32_t index)
{
    switch (index)
    {
    case 1:
        m_pCurve = &TubeSegmentsB;
        break;
    case 2:
        m_pCurve = &TubeSegmentsB2;
        break;
    default:
        m_pCurve = &TubeSegmentsA;
        break;
    }
}
