/*
 * Collects a check's verdict and evidence: failures and warnings raise the worst status in enum
 * order, notes and skip reasons only add text, and text beyond the cap is counted and summarised
 * in one line.
 */
#include "CheckOutcome.h"

#include <utility>

namespace vst3validate
{

const char* statusName(CheckStatus status)
{
    switch (status)
    {
    case CheckStatus::Skip:
        return "skip";
    case CheckStatus::Pass:
        return "pass";
    case CheckStatus::Warning:
        return "warning";
    case CheckStatus::Fail:
        return "fail";
    }
    return "?";
}

void CheckOutcome::skip(const std::string& reason)
{
    m_skipped = true;
    add(reason);
}

void CheckOutcome::plot(AudioPlot plot)
{
    if (m_plots.size() < kMaxPlots)
        m_plots.push_back(std::move(plot));
}

void CheckOutcome::record(CheckStatus status, const std::string& evidence)
{
    m_recorded = true;
    // Warning and Fail compare by enum order, so the verdict never goes back down.
    if (status > m_worst)
        m_worst = status;
    add((status == CheckStatus::Fail ? "fail: " : "warning: ") + evidence);
}

void CheckOutcome::add(const std::string& text)
{
    if (m_evidence.size() < kMaxEvidence)
        m_evidence.push_back(text);
    else
        ++m_dropped;
}

CheckStatus CheckOutcome::status() const
{
    // A skip counts only while no failure or warning was recorded; otherwise the worst recorded
    // status stands.
    if (m_skipped && !m_recorded)
        return CheckStatus::Skip;
    return m_worst;
}

std::vector<std::string> CheckOutcome::evidence() const
{
    std::vector<std::string> all = m_evidence;
    if (m_dropped > 0)
        all.push_back("... and " + std::to_string(m_dropped) + " more");
    return all;
}

} // namespace vst3validate
