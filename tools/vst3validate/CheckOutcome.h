#pragma once

#include "AudioPlot.h"
#include "CheckStatus.h"

#include <cstddef>
#include <string>
#include <vector>

namespace vst3validate
{

/** What a running check records: failures, warnings and notes, each with its evidence. The
    verdict is the worst recorded; a check that records nothing passes. Evidence is capped so a
    plug-in that fails the same way ten thousand times gives a readable report. */
class CheckOutcome
{
public:
    static constexpr std::size_t kMaxEvidence = 12;
    static constexpr std::size_t kMaxPlots = 3;

    void fail(const std::string& evidence) { record(CheckStatus::Fail, evidence); }
    void warn(const std::string& evidence) { record(CheckStatus::Warning, evidence); }
    /** The subject of the check is missing: a skip, unless something else was recorded. */
    void skip(const std::string& reason);
    /** Evidence that changes no verdict (what was checked, how much). */
    void note(const std::string& text) { add(text); }
    /** Output around a bad frame, drawn in the HTML report (the first few are kept). */
    void plot(AudioPlot plot);

    /** Fails with `evidence` unless `condition` holds; returns the condition. */
    bool expect(bool condition, const std::string& evidence)
    {
        if (!condition)
            fail(evidence);
        return condition;
    }

    CheckStatus status() const;
    std::vector<std::string> evidence() const;
    const std::vector<AudioPlot>& plots() const { return m_plots; }
    bool failed() const { return m_worst == CheckStatus::Fail; }

private:
    void record(CheckStatus status, const std::string& evidence);
    void add(const std::string& text);

    CheckStatus m_worst = CheckStatus::Pass;
    bool m_recorded = false;
    bool m_skipped = false;
    std::vector<std::string> m_evidence;
    std::size_t m_dropped = 0;
    std::vector<AudioPlot> m_plots;
};

} // namespace vst3validate
