/*
 * Writes a validation report as one HTML page with inline CSS. The page opens with the class name
 * and a pass or fail verdict, the bundle, strictness, seed, run time and a command line to replay
 * the run. Then comes one table per check group, listing status, name, purpose, evidence lines,
 * SVG plots and duration. A group is the part of a check name before the first dot, and a new
 * heading and table start whenever it changes between consecutive results, so a group split by
 * others appears twice. All report text passes through escaped, plots come from plotSvg, and the
 * page is built in memory and written to the file in one go.
 */
#include "HtmlReport.h"

#include "ValidationReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vst3validate
{

namespace
{

// Covers the characters that matter in element text and in double-quoted attribute values, where
// the result is used.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        switch (c)
        {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// "%.*f" takes the precision from decimals: fixed(3.14159) gives "3.1" and fixed(0.456, 2) gives
// "0.46".
std::string fixed(double value, int decimals = 1)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Three significant digits: 0.0012345 gives "0.00123" and 0.55 gives "0.55".
std::string general(double value)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

// Channels cycle through these colours, so channel 4 is drawn in channel 0's colour.
const char* kChannelColours[] = {"#1f5fbf", "#2e8b57", "#8a4fbf", "#b8860b"};

/** The output around the bad frame: one line per channel (broken where a sample is not finite),
    a red mark at every sample that is not finite, the bad frame as a dashed red line. */
std::string plotSvg(const AudioPlot& plot)
{
    constexpr double kWidth = 640.0;
    constexpr double kHeight = 180.0;
    constexpr double kLeft = 72.0;
    constexpr double kRight = 12.0;
    constexpr double kTop = 12.0;
    constexpr double kBottom = 28.0;
    const std::size_t frames = plot.channels.empty() ? 0 : plot.channels[0].size();
    double range = 0.0;
    for (const auto& channel : plot.channels)
        for (float y : channel)
            if (std::isfinite(y))
                range = std::max(range, static_cast<double>(std::fabs(y)));
    // The scale is the peak finite magnitude plus 10 %: a peak of 0.5 gives ±0.55. A plot with no
    // finite non-zero sample gets ±1, which avoids dividing by zero in yOf.
    range = range > 0.0 ? range * 1.1 : 1.0;
    const double plotWidth = kWidth - kLeft - kRight;
    const double plotHeight = kHeight - kTop - kBottom;
    // Frame 0 sits on the left edge and the last frame on the right; a single frame is drawn at
    // the left edge.
    const auto xOf = [&](std::size_t i) {
        return kLeft +
               (frames > 1 ? plotWidth * static_cast<double>(i) / static_cast<double>(frames - 1) : 0.0);
    };
    // +range maps to kTop, -range to kTop + plotHeight, and 0 to the middle; SVG y grows downward.
    const auto yOf = [&](double y) { return kTop + plotHeight * (0.5 - 0.5 * y / range); };

    std::ostringstream svg;
    svg << "<svg class=\"plot\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kWidth << "\" height=\""
        << kHeight << "\" viewBox=\"0 0 " << kWidth << ' ' << kHeight << "\" role=\"img\" aria-label=\""
        << escaped(plot.caption) << "\">\n";
    svg << "<rect x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << plotWidth << "\" height=\""
        << plotHeight << "\" fill=\"#fbfbf8\" stroke=\"#999\"/>\n";
    svg << "<line x1=\"" << kLeft << "\" y1=\"" << fixed(yOf(0.0)) << "\" x2=\"" << kLeft + plotWidth
        << "\" y2=\"" << fixed(yOf(0.0)) << "\" stroke=\"#ccc\"/>\n";
    svg << "<text x=\"" << kLeft - 4 << "\" y=\"" << kTop + 10 << "\" text-anchor=\"end\">" << general(range)
        << "</text>\n"
        << "<text x=\"" << kLeft - 4 << "\" y=\"" << fixed(yOf(0.0) + 4)
        << "\" text-anchor=\"end\">0</text>\n"
        << "<text x=\"" << kLeft - 4 << "\" y=\"" << kTop + plotHeight << "\" text-anchor=\"end\">"
        << general(-range) << "</text>\n";
    // The x-axis labels name the real frame numbers of the window's first and last samples.
    if (frames > 0)
        svg << "<text x=\"" << kLeft << "\" y=\"" << kHeight - 8 << "\">frame " << plot.firstFrame
            << "</text>\n"
            << "<text x=\"" << kLeft + plotWidth << "\" y=\"" << kHeight - 8
            << "\" text-anchor=\"end\">frame " << plot.firstFrame + static_cast<std::int64_t>(frames) - 1
            << "</text>\n";
    for (std::size_t c = 0; c < plot.channels.size(); ++c)
    {
        const auto& channel = plot.channels[c];
        const char* colour = kChannelColours[c % std::size(kChannelColours)];
        svg << "<text x=\"" << kLeft + plotWidth - 4 << "\" y=\"" << kTop + 12 + 12 * static_cast<double>(c)
            << "\" text-anchor=\"end\" style=\"fill:" << colour << "\">channel " << c << "</text>\n";
        // Finite samples collect into one polyline; a non-finite sample flushes it, so the line
        // breaks there instead of joining its neighbours.
        std::string points;
        const auto flush = [&]
        {
            if (!points.empty())
                svg << "<polyline fill=\"none\" stroke=\"" << colour << "\" stroke-width=\"1.2\" points=\""
                    << points << "\"/>\n";
            points.clear();
        };
        for (std::size_t i = 0; i < channel.size(); ++i)
        {
            const float y = channel[i];
            if (!std::isfinite(y))
            {
                flush();
                // Negative infinity is marked at the bottom of the plot; NaN and positive infinity
                // are marked at the top.
                const double top = std::isinf(y) && y < 0 ? kTop + plotHeight - 8 : kTop;
                svg << "<rect class=\"bad\" x=\"" << fixed(xOf(i) - 1.5) << "\" y=\"" << top
                    << "\" width=\"3\" height=\"8\" fill=\"#d01010\"/>\n";
                continue;
            }
            points += fixed(xOf(i)) + "," + fixed(yOf(y)) + " ";
        }
        flush();
    }
    // badFrame is an absolute frame number, so it is made relative to the window and marked only
    // when it falls inside it.
    const std::int64_t badIndex = plot.badFrame - plot.firstFrame;
    if (badIndex >= 0 && static_cast<std::size_t>(badIndex) < frames)
    {
        const double x = xOf(static_cast<std::size_t>(badIndex));
        svg << "<line x1=\"" << fixed(x) << "\" y1=\"" << kTop << "\" x2=\"" << fixed(x) << "\" y2=\""
            << kTop + plotHeight << "\" stroke=\"#d01010\" stroke-dasharray=\"4 3\"/>\n"
            << "<text x=\"" << fixed(x) << "\" y=\"" << kHeight - 8
            << "\" text-anchor=\"middle\" fill=\"#d01010\">frame " << plot.badFrame << " (channel "
            << plot.badChannel << ")</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

std::string groupOf(const std::string& name)
{
    return name.substr(0, name.find('.'));
}

const char* kStyle =
    R"(body { font: 14px/1.4 "DejaVu Sans", sans-serif; margin: 24px; color: #222; background: #fff; }
h1 { font-size: 20px; margin: 0 0 4px; }
h2 { font-size: 16px; margin: 24px 0 6px; border-bottom: 1px solid #ddd; }
.subject { color: #555; margin-bottom: 12px; }
.verdict { display: inline-block; padding: 2px 10px; border-radius: 3px; color: #fff; font-weight: bold; }
.verdict.pass { background: #2e7d32; } .verdict.fail { background: #c62828; }
table { border-collapse: collapse; width: 100%; table-layout: fixed; }
col.status { width: 6em; } col.name { width: 17em; } col.time { width: 5em; }
td { border-top: 1px solid #eee; padding: 4px 6px; vertical-align: top; }
td.status { width: 4.5em; font-weight: bold; text-transform: uppercase; font-size: 12px; }
tr.fail td.status { color: #c62828; } tr.warning td.status { color: #b26a00; }
tr.pass td.status { color: #2e7d32; } tr.skip td.status { color: #777; }
tr.fail { background: #fff4f4; }
td.name { font-family: "DejaVu Sans Mono", monospace; overflow-wrap: anywhere; }
td.time { text-align: right; color: #777; white-space: nowrap; }
ul.evidence { margin: 4px 0 0; padding-left: 18px; font-family: "DejaVu Sans Mono", monospace; font-size: 12px; }
figure { margin: 8px 0; } figcaption { font-size: 12px; color: #444; max-width: 640px; }
svg.plot { max-width: 100%; height: auto; } svg.plot text { font: 11px "DejaVu Sans", sans-serif; fill: #444; }
code { background: #f3f3f3; padding: 1px 4px; }
)";

} // namespace

void HtmlReport::write(const ValidationReport& report, const std::string& path, double seconds)
{
    std::ostringstream html;
    const bool passed = report.passed();
    html
        << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>vst3tool validate: "
        << escaped(report.className()) << "</title>\n<style>\n"
        << kStyle << "</style>\n</head>\n<body>\n";
    html << "<h1>" << escaped(report.className()) << " <span class=\"verdict " << (passed ? "pass" : "fail")
         << "\">" << (passed ? "PASSED" : "FAILED") << "</span></h1>\n";
    html << "<div class=\"subject\">" << escaped(report.bundle()) << "<br>strictness " << report.strictness()
         << ", seed " << report.seed() << ", " << fixed(seconds) << " s. " << escaped(report.summary())
         << ". Replay: <code>vst3tool validate " << escaped(report.bundle()) << " --strictness "
         << report.strictness() << " --seed " << report.seed() << "</code></div>\n";

    std::string group;
    for (const auto& r : report.results())
    {
        // A change of group closes the previous table, if there is one, and opens a new heading
        // and table.
        if (groupOf(r.name) != group)
        {
            if (!group.empty())
                html << "</table>\n";
            group = groupOf(r.name);
            html << "<h2 id=\"" << escaped(group) << "\">" << escaped(group)
                 << "</h2>\n<table><colgroup><col class=\"status\"><col class=\"name\"><col><col "
                    "class=\"time\"></colgroup>\n";
        }
        // The status name serves both as the row's CSS class and as its visible text; kStyle
        // styles pass, fail, warning and skip.
        const char* status = statusName(r.status);
        html << "<tr class=\"" << status << "\" id=\"" << escaped(r.name) << "\"><td class=\"status\">"
             << status << "</td><td class=\"name\">" << escaped(r.name) << "</td><td>" << escaped(r.purpose);
        if (!r.evidence.empty())
        {
            html << "<ul class=\"evidence\">";
            for (const auto& line : r.evidence)
                html << "<li>" << escaped(line) << "</li>";
            html << "</ul>";
        }
        for (const auto& plot : r.plots)
            html << "<figure>\n"
                 << plotSvg(plot) << "<figcaption>" << escaped(plot.caption) << "</figcaption></figure>\n";
        html << "</td><td class=\"time\">" << fixed(r.seconds, 2) << " s</td></tr>\n";
    }
    if (!group.empty())
        html << "</table>\n";
    html << "</body>\n</html>\n";

    // The file is opened only once the page is complete; trunc replaces any earlier report, and
    // binary keeps the newlines unchanged.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw std::runtime_error("cannot write '" + path + "'");
    file << html.str();
    // Checking the stream again after writing turns a failed write into the same error as a failed
    // open.
    if (!file)
        throw std::runtime_error("cannot write '" + path + "'");
}

} // namespace vst3validate
