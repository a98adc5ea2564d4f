#pragma once

#include "CheckResult.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vst3validate
{

/** The results of one validation run: printed as each check finishes, counted, and written as
    JSON or HTML on request. */
class ValidationReport
{
public:
    explicit ValidationReport(std::FILE* out) : m_out(out) {}

    void setSubject(const std::string& bundle, const std::string& className, int strictness,
                    std::uint64_t seed);
    void add(CheckResult result);

    const std::vector<CheckResult>& results() const { return m_results; }
    const std::string& bundle() const { return m_bundle; }
    const std::string& className() const { return m_className; }
    int strictness() const { return m_strictness; }
    std::uint64_t seed() const { return m_seed; }
    int count(CheckStatus status) const;
    bool passed() const { return count(CheckStatus::Fail) == 0; }

    /** "N checks: ... passed, ... failed ..." */
    std::string summary() const;
    /** Throws std::runtime_error when the file cannot be written. */
    void writeJson(const std::string& path, double seconds) const;
    /** One self-contained HTML page (see HtmlReport). Throws std::runtime_error likewise. */
    void writeHtml(const std::string& path, double seconds) const;

private:
    std::FILE* m_out;
    std::string m_bundle;
    std::string m_className;
    int m_strictness = 0;
    std::uint64_t m_seed = 0;
    std::vector<CheckResult> m_results;
};

} // namespace vst3validate
