#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VSTGUI
{

/** The text forms of attribute values in a GUI description. Every reader answers nothing for text
    that is not of its form; callers then treat the attribute as absent. Numbers are finite and
    coordinates are bounded by UIDescriptionLimits::maxCoordinate. */
class UIValueSyntax
{
public:
    struct Pair
    {
        double x = 0.;
        double y = 0.;
    };
    struct Quad
    {
        double left = 0.;
        double top = 0.;
        double right = 0.;
        double bottom = 0.;
    };
    struct Rgba
    {
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        std::uint8_t alpha = 255;
    };

    /** Digits, sign characters, at most one ".", and an exponent "e" only after the "." ("1.0e3" is
        a number, "1e3" is not); empty text is not a number. */
    static std::optional<double> toDouble(std::string_view text);
    /** Digits and sign only, within 32 bits. */
    static std::optional<std::int32_t> toInteger(std::string_view text);
    /** Exactly "true" or "false". */
    static std::optional<bool> toBool(std::string_view text);
    /** "x, y": exactly one comma; white space anywhere inside each part is removed. */
    static std::optional<Pair> toPoint(std::string_view text);
    /** "l, t, r, b": exactly three commas, each part as for points. */
    static std::optional<Quad> toRect(std::string_view text);
    /** "#rrggbb" (opaque) or "#rrggbbaa". */
    static std::optional<Rgba> toColorLiteral(std::string_view text);
    /** Comma-separated parts without trimming; at most UIDescriptionLimits::maxStringListEntries
        (longer lists are cut there). Empty text gives an empty list. */
    static std::vector<std::string> toStringList(std::string_view text);
    /** The decimal integer at the start of `text` (optional sign, then at least one digit), or
        nothing. */
    static std::optional<std::int32_t> leadingInteger(std::string_view text);
    /** A four-character code in single quotes ('abcd', big-endian). */
    static std::optional<std::int32_t> fourCharCode(std::string_view text);
    /** Element text as a description keeps it: every byte of code 0x20 or less, and every byte of
        code 0x80 or more, dropped. */
    static std::string compactText(std::string_view text);
};

} // namespace VSTGUI
