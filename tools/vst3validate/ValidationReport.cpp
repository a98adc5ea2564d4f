/*
 * Collects check results and presents them in three ways. Each check is printed as a line when it
 * is added, the results can be written to a hand-built JSON file, and an HTML page is written by
 * HtmlReport. Counts are not kept running; each call recomputes them from the stored results, so
 * summary, passed and the JSON counts always agree.
 */
#include "ValidationReport.h"

#include "HtmlReport.h"

#include <fstream>
#include <stdexcept>

namespace vst3validate
{

namespace
{

std::string jsonString(const std::string& text)
{
    std::string out = "\"";
    // The unsigned type keeps bytes above 0x7F from turning negative and being caught by the
    // below-0x20 test.
    for (unsigned char c : text)
    {
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20)
            {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            }
            else
                out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

const char* label(CheckStatus status)
{
    switch (status)
    {
    case CheckStatus::Skip:
        return "[skip]";
    case CheckStatus::Pass:
        return "[pass]";
    case CheckStatus::Warning:
        return "[WARN]";
    case CheckStatus::Fail:
        return "[FAIL]";
    }
    // Reached only for a value outside the four listed statuses.
    return "[?]";
}

} // namespace

void ValidationReport::setSubject(const std::string& bundle, const std::string& className, int strictness,
                                  std::uint64_t seed)
{
    m_bundle = bundle;
    m_className = className;
    m_strictness = strictness;
    m_seed = seed;
}

void ValidationReport::add(CheckResult result)
{
    // With a null stream, results are collected silently.
    if (m_out != nullptr)
    {
        std::fprintf(m_out, "%s %s: %s (%.2f s)\n", label(result.status), result.name.c_str(),
                     result.purpose.c_str(), result.seconds);
        // Evidence lines are printed only for checks that did not pass.
        if (result.status != CheckStatus::Pass)
            for (const auto& line : result.evidence)
                std::fprintf(m_out, "       %s\n", line.c_str());
        // Flushing after every check shows progress while long checks run.
        std::fflush(m_out);
    }
    m_results.push_back(std::move(result));
}

int ValidationReport::count(CheckStatus status) const
{
    int n = 0;
    for (const auto& result : m_results)
        n += result.status == status ? 1 : 0;
    return n;
}

std::string ValidationReport::summary() const
{
    return std::to_string(m_results.size()) + " checks: " + std::to_string(count(CheckStatus::Pass)) +
           " passed, " + std::to_string(count(CheckStatus::Fail)) + " failed, " +
           std::to_string(count(CheckStatus::Warning)) + " with warnings, " +
           std::to_string(count(CheckStatus::Skip)) + " skipped";
}

void ValidationReport::writeJson(const std::string& path, double seconds) const
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw std::runtime_error("cannot write '" + path + "'");
    file << "{\n  \"bundle\": " << jsonString(m_bundle) << ",\n  \"class\": " << jsonString(m_className)
         << ",\n  \"strictness\": " << m_strictness << ",\n  \"seed\": " << m_seed
         << ",\n  \"seconds\": " << seconds << ",\n  \"passed\": " << (passed() ? "true" : "false")
         << ",\n  \"counts\": {\"pass\": " << count(CheckStatus::Pass)
         << ", \"fail\": " << count(CheckStatus::Fail) << ", \"warning\": " << count(CheckStatus::Warning)
         << ", \"skip\": " << count(CheckStatus::Skip) << "},\n  \"checks\": [";
    for (std::size_t i = 0; i < m_results.size(); ++i)
    {
        const auto& r = m_results[i];
        // The first entry starts with a bare newline and later ones with a comma, so the array
        // never gets a trailing comma.
        file << (i == 0 ? "\n" : ",\n") << "    {\"name\": " << jsonString(r.name)
             << ", \"purpose\": " << jsonString(r.purpose)
             << ", \"status\": " << jsonString(statusName(r.status)) << ", \"seconds\": " << r.seconds
             << ", \"evidence\": [";
        for (std::size_t e = 0; e < r.evidence.size(); ++e)
            file << (e == 0 ? "" : ", ") << jsonString(r.evidence[e]);
        file << "]}";
    }
    file << "\n  ]\n}\n";
    // The stream is checked again because a write can fail after the file opened.
    if (!file)
        throw std::runtime_error("cannot write '" + path + "'");
}

void ValidationReport::writeHtml(const std::string& path, double seconds) const
{
    // HtmlReport reads back through this report's accessors, so the subject and results must
    // already be set.
    HtmlReport::write(*this, path, seconds);
}

} // namespace vst3validate
