/*
 * Draws a 40-character bar only when the constructor finds a terminal and a large enough job;
 * update redraws only when the whole percentage changes, and finish, also run by the destructor,
 * blanks the line once.
 */
#include "ProgressBar.h"

#include <algorithm>
#include <unistd.h>

namespace vst3tool
{

ProgressBar::ProgressBar(std::FILE* stream, std::int64_t total, std::int64_t minimumTotal)
    : m_stream(stream), m_total(total),
      m_enabled(stream != nullptr && total > 0 && total >= minimumTotal && isatty(fileno(stream)) == 1)
{
}

ProgressBar::~ProgressBar()
{
    finish();
}

void ProgressBar::update(std::int64_t done)
{
    if (!m_enabled)
        return;
    // Being enabled implies total > 0, so the division is defined; 255 done of 1000 gives 25%.
    const int percent = static_cast<int>(std::clamp<std::int64_t>(done * 100 / m_total, 0, 100));
    if (percent == m_lastPercent)
        return;
    m_lastPercent = percent;

    char bar[kWidth + 1];
    const int filled = percent * kWidth / 100;
    std::fill(bar, bar + filled, '#');
    std::fill(bar + filled, bar + kWidth, '-');
    bar[kWidth] = '\0';
    std::fprintf(m_stream, "\r[%s] %3d%%", bar, percent);
    std::fflush(m_stream);
}

void ProgressBar::finish()
{
    if (!m_enabled || m_lastPercent < 0)
        return;
    // The drawn line is 47 characters, so 48 spaces cover it; resetting the percent lets a later
    // update redraw.
    std::fprintf(m_stream, "\r%*s\r", kWidth + 8, "");
    std::fflush(m_stream);
    m_lastPercent = -1;
}

} // namespace vst3tool
