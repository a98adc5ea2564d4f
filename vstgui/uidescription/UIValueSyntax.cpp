#include "vstgui/uidescription/UIValueSyntax.h"

#include "vstgui/uidescription/UIDescriptionLimits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace VSTGUI
{
namespace
{

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// White space is removed from inside the part as well as from its ends, so " 1 0" reads as 10. A
// value beyond the coordinate limit, in either sign, is rejected just like malformed text.
std::optional<double> coordinate(std::string_view part)
{
    std::string compact;
    compact.reserve(part.size());
    for (char c : part)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            compact.push_back(c);
    auto value = UIValueSyntax::toDouble(compact);
    if (!value || std::fabs(*value) > UIDescriptionLimits::maxCoordinate)
        return std::nullopt;
    return value;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<double> UIValueSyntax::toDouble(std::string_view text)
{
    // Text over 64 characters is refused before any copy is made. The character pass below only
    // filters the alphabet; strtod's end check then rejects misplaced signs such as "1-2" or a
    // second "e".
    if (text.empty() || text.size() > 64)
        return std::nullopt;
    bool point = false;
    for (char c : text)
    {
        if (isDigit(c) || c == '+' || c == '-')
            continue;
        if (c == '.' && !point)
        {
            point = true;
            continue;
        }
        if (c == 'e' && point)
            continue;
        return std::nullopt;
    }
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // strtod must consume the whole copy, so a partial number is rejected. The finiteness check
    // drops values that overflow to infinity, such as "1.0e999".
    if (end != copy.c_str() + copy.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> UIValueSyntax::toInteger(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    std::size_t start = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-')
    {
        negative = text[0] == '-';
        start = 1;
    }
    std::int64_t value = 0;
    if (start == text.size())
        return std::nullopt;
    for (std::size_t i = start; i < text.size(); ++i)
    {
        if (!isDigit(text[i]))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // The bound is one above the int32 maximum so that -2147483648 survives the loop. A
        // positive 2147483648 is then refused by the check after negation.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<bool> UIValueSyntax::toBool(std::string_view text)
{
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

std::optional<UIValueSyntax::Pair> UIValueSyntax::toPoint(std::string_view text)
{
    const auto comma = text.find(',');
    if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos)
        return std::nullopt;
    const auto x = coordinate(text.substr(0, comma));
    const auto y = coordinate(text.substr(comma + 1));
    if (!x || !y)
        return std::nullopt;
    return Pair{*x, *y};
}

std::optional<UIValueSyntax::Quad> UIValueSyntax::toRect(std::string_view text)
{
    double values[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i)
    {
        const auto comma = text.find(',', start);
        // Each of the first three parts must end at a comma and the last part must not. A fourth
        // comma, or a missing one, fails the whole rectangle.
        if ((i < 3) == (comma == std::string_view::npos))
            return std::nullopt;
        const auto part = text.substr(start, i < 3 ? comma - start : std::string_view::npos);
        const auto value = coordinate(part);
        if (!value)
            return std::nullopt;
        values[i] = *value;
        start = comma + 1;
    }
    return Quad{values[0], values[1], values[2], values[3]};
}

std::optional<UIValueSyntax::Rgba> UIValueSyntax::toColorLiteral(std::string_view text)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // Seven characters give three channel pairs and nine give four. With three pairs, alpha keeps
    // its default of 255, so "#ff8000" yields 255, 128, 0, 255.
    for (std::size_t i = 0; i < (text.size() - 1) / 2; ++i)
    {
        const int high = hexDigit(text[1 + 2 * i]);
        const int low = hexDigit(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return std::nullopt;
        channels[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<std::string> UIValueSyntax::toStringList(std::string_view text)
{
    std::vector<std::string> list;
    if (text.empty())
        return list;
    std::size_t start = 0;
    // Parts past the cap are dropped without notice. Empty parts are kept, so "a,,b" gives three
    // entries and "a," gives "a" followed by an empty entry.
    while (list.size() < UIDescriptionLimits::maxStringListEntries)
    {
        const auto comma = text.find(',', start);
        list.emplace_back(
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return list;
}

std::optional<std::int32_t> UIValueSyntax::leadingInteger(std::string_view text)
{
    std::size_t end = 0;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    const std::size_t digits = end;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    // A sign with no digit after it gives nothing. The range check is left to toInteger, so "12px"
    // gives 12 and an over-long digit run gives nothing.
    if (end == digits)
        return std::nullopt;
    return toInteger(text.substr(0, end));
}

std::optional<std::int32_t> UIValueSyntax::fourCharCode(std::string_view text)
{
    if (text.size() != 6 || text.front() != '\'' || text.back() != '\'')
        return std::nullopt;
    std::uint32_t code = 0;
    // The first character after the opening quote lands in the most significant byte. Bytes are
    // taken unsigned, so characters above 0x7F do not sign-extend into the higher bytes.
    for (std::size_t i = 1; i < 5; ++i)
        code = (code << 8) | static_cast<unsigned char>(text[i]);
    return static_cast<std::int32_t>(code);
}

std::string UIValueSyntax::compactText(std::string_view text)
{
    // Runs of kept characters are copied whole: picture data is megabytes long with a line break
    // every few dozen characters.
    const auto kept = [](char c)
    {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x80;
    };
    std::string compact;
    compact.reserve(text.size());
    auto run = text.begin();
    while (run != text.end())
    {
        // Each pass skips a run of dropped bytes, then appends the following run of kept bytes in
        // one call.
        run = std::find_if(run, text.end(), kept);
        const auto end = std::find_if_not(run, text.end(), kept);
        compact.append(run, end);
        run = end;
    }
    return compact;
}

} // namespace VSTGUI
