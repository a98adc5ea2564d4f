/*
 * Evaluates control-tag arithmetic by recursive descent. expression handles + and -, term handles
 * * and /, and factor handles signs, parentheses and single words, so * and / bind tighter and
 * each chain is evaluated left to right. A word with a tag. or var. prefix is resolved through the
 * matching lookup, and any other word is parsed as a number. The first failure sets a flag that
 * ends every loop. run accepts a result only when all of the text was consumed and the value is
 * finite.
 */
#include "vstgui/uidescription/TagExpression.h"

#include "vstgui/uidescription/UIDescriptionLimits.h"
#include "vstgui/uidescription/UIValueSyntax.h"

#include <cmath>
#include <string>

namespace VSTGUI
{
namespace
{

/** Recursive descent over the text; every failure leaves `failed` set. */
class Parser
{
public:
    Parser(std::string_view source, const TagExpression::Lookup& tagLookup,
           const TagExpression::Lookup& variableLookup)
        : text(source), tags(tagLookup), variables(variableLookup)
    {
    }

    std::optional<double> run()
    {
        const double value = expression(0);
        skipSpace();
        // Trailing text is refused, so "2 3" stops before "3" and yields nothing. A sum that
        // overflows to infinity is refused as well.
        if (failed || position != text.size() || !std::isfinite(value))
            return std::nullopt;
        return value;
    }

private:
    std::string_view text;
    const TagExpression::Lookup& tags;
    const TagExpression::Lookup& variables;
    std::size_t position = 0;
    bool failed = false;

    void skipSpace()
    {
        while (position < text.size() && (text[position] == ' ' || text[position] == '\t'))
            ++position;
    }

    bool take(char c)
    {
        skipSpace();
        if (position < text.size() && text[position] == c)
        {
            ++position;
            return true;
        }
        return false;
    }

    double fail()
    {
        failed = true;
        return 0.;
    }

    double expression(int depth)
    {
        // Depth grows by one for each parenthesis and each unary sign, so "((1))" reaches depth 2.
        // Deep nesting therefore fails instead of exhausting the stack.
        if (depth > UIDescriptionLimits::maxExpressionDepth)
            return fail();
        double value = term(depth);
        while (!failed)
        {
            if (take('+'))
                value += term(depth);
            else if (take('-'))
                value -= term(depth);
            else
                break;
        }
        return value;
    }

    double term(int depth)
    {
        double value = factor(depth);
        while (!failed)
        {
            if (take('*'))
                value *= factor(depth);
            else if (take('/'))
            {
                const double divisor = factor(depth);
                // Division by exactly zero fails instead of yielding an infinity.
                if (divisor == 0.)
                    return fail();
                value /= divisor;
            }
            else
                break;
        }
        return value;
    }

    double factor(int depth)
    {
        if (failed || depth > UIDescriptionLimits::maxExpressionDepth)
            return fail();
        // "--1" gives 1, but a long run of signs reaches the depth limit.
        if (take('-'))
            return -factor(depth + 1);
        if (take('+'))
            return factor(depth + 1);
        if (take('('))
        {
            const double value = expression(depth + 1);
            if (!take(')'))
                return fail();
            return value;
        }
        skipSpace();
        const std::size_t start = position;
        // A '-' inside a word ends it, so "1e-3" is read as the word "1e" followed by a
        // subtraction.
        while (position < text.size() && !isDelimiter(text[position]))
            ++position;
        const std::string_view word = text.substr(start, position - start);
        if (word.empty())
            return fail();
        std::optional<double> value;
        // The prefix is removed before the lookup, so "tag.Gain" asks the tag lookup for "Gain".
        if (word.starts_with("tag."))
            value = tags(word.substr(4));
        else if (word.starts_with("var."))
            value = variables(word.substr(4));
        else
            value = UIValueSyntax::toDouble(word);
        if (!value)
            return fail();
        return *value;
    }

    static bool isDelimiter(char c)
    {
        return c == '+' || c == '-' || c == '*' || c == '/' || c == '(' || c == ')' || c == ' ' || c == '\t';
    }
};

} // namespace

std::optional<double> TagExpression::evaluate(std::string_view text, const Lookup& tagLookup,
                                              const Lookup& variableLookup)
{
    // Each call uses a fresh parser, which holds the lookups by reference only while it runs.
    return Parser(text, tagLookup, variableLookup).run();
}

} // namespace VSTGUI
