#pragma once

#include <cstdint>
#include <cstdio>

namespace vst3tool
{

/** A one-line progress bar on a terminal stream. It draws only when the stream is a terminal and
    the job is long enough to be worth watching; otherwise every call does nothing. */
class ProgressBar
{
public:
    /** `total` units of work; the bar shows when `total` is at least `minimumTotal`. */
    ProgressBar(std::FILE* stream, std::int64_t total, std::int64_t minimumTotal);
    ~ProgressBar();

    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    bool enabled() const { return m_enabled; }

    void update(std::int64_t done);

    /** Clears the bar so that later output starts on a clean line. */
    void finish();

private:
    static constexpr int kWidth = 40;

    std::FILE* m_stream;
    std::int64_t m_total;
    bool m_enabled;
    int m_lastPercent = -1;
};

} // namespace vst3tool
