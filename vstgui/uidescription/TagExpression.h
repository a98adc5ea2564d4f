#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace VSTGUI
{

/** Arithmetic over control tags and number variables, the third form a control-tag entry may take:
    numbers, + - * /, unary minus, parentheses, "tag.NAME" (another control tag) and "var.NAME" (a
    number variable). A name runs up to the next operator, parenthesis or white space. */
class TagExpression
{
public:
    /** Looks up "tag.NAME" or "var.NAME"; nothing when the name is unknown or cannot be evaluated. */
    using Lookup = std::function<std::optional<double>(std::string_view name)>;

    /** The value of `text`, or nothing when it is malformed, divides by zero, nests deeper than
        UIDescriptionLimits::maxExpressionDepth or refers to something unknown. */
    static std::optional<double> evaluate(std::string_view text, const Lookup& tagLookup,
                                          const Lookup& variableLookup);
};

} // namespace VSTGUI
