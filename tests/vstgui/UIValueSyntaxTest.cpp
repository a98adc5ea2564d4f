// The text forms of attribute values, and base64.

#include "vstgui/uidescription/UIValueSyntax.h"
#include "vstgui/uidescription/Base64Decoder.h"

#include <gtest/gtest.h>

using namespace VSTGUI;

TEST(UIValueSyntax, Numbers)
{
    // A decimal may carry a sign and an exponent written after a fraction. The table rejects "1e3"
    // with no fraction, a leading space, hex, "1.0e999" (which is out of double range) and "nan".
    const std::pair<const char*, std::optional<double>> doubles[] = {
        {"1.5", 1.5},  {"-2", -2.}, {"+3.25", 3.25}, {"1.0e3", 1000.}, {"1e3", {}}, {"", {}},
        {"1.2.3", {}}, {" 1", {}},  {"0x10", {}},    {"1.0e999", {}},  {"--1", {}}, {"nan", {}},
    };
    for (const auto& [text, value] : doubles)
        EXPECT_EQ(UIValueSyntax::toDouble(text), value) << text;

    // Fractions, embedded spaces and anything outside the int32 range are refused. The minimum is
    // written as -2147483647 - 1 because the literal 2147483648 does not fit an int.
    const std::pair<const char*, std::optional<int32_t>> integers[] = {
        {"42", 42},
        {"-7", -7},
        {"2.0", {}},
        {"", {}},
        {"-", {}},
        {"4 2", {}},
        {"2147483647", 2147483647},
        {"2147483648", {}},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& [text, value] : integers)
        EXPECT_EQ(UIValueSyntax::toInteger(text), value) << text;

    EXPECT_EQ(UIValueSyntax::toBool("true"), true);
    EXPECT_EQ(UIValueSyntax::toBool("false"), false);
    EXPECT_EQ(UIValueSyntax::toBool("TRUE"), std::nullopt);
    EXPECT_EQ(UIValueSyntax::leadingInteger("12 apples"), 12);
    EXPECT_EQ(UIValueSyntax::leadingInteger("apples"), std::nullopt);
    EXPECT_EQ(UIValueSyntax::fourCharCode("'abcd'"), 0x61626364);
}

TEST(UIValueSyntax, PointsRectanglesColoursLists)
{
    // Spaces are removed inside a part as well as around it, so " 1 2 " reads as 12.
    const auto point = UIValueSyntax::toPoint(" 1 2 , 3.5");
    ASSERT_TRUE(point);
    EXPECT_EQ(point->x, 12.) << "white space inside a part is dropped";
    EXPECT_EQ(point->y, 3.5);
    // "1.0e7, 0" is a well-formed number pair, and it is still refused.
    for (const char* bad : {"1", "1,2,3", "a,b", ",", "1.0e7, 0"})
        EXPECT_FALSE(UIValueSyntax::toPoint(bad)) << bad;

    const auto rect = UIValueSyntax::toRect("1, 2, 3, 4");
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->bottom, 4.);
    for (const char* bad : {"1, 2, 3", "1, 2, 3, 4, 5", "1,,3,4"})
        EXPECT_FALSE(UIValueSyntax::toRect(bad)) << bad;

    // Hex digits may be in either case: 0A is 10 and 80 is 128.
    const auto colour = UIValueSyntax::toColorLiteral("#0A0b0C80");
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->red, 10);
    EXPECT_EQ(colour->alpha, 128);
    EXPECT_EQ(UIValueSyntax::toColorLiteral("#123456")->alpha, 255);
    for (const char* bad : {"", "#12345", "123456", "#12345g"})
        EXPECT_FALSE(UIValueSyntax::toColorLiteral(bad)) << bad;

    // Items are not trimmed, so " Both" keeps its leading space. An empty string gives an empty
    // list.
    EXPECT_EQ(UIValueSyntax::toStringList("Left,Right, Both"),
              (std::vector<std::string>{"Left", "Right", " Both"}));
    EXPECT_TRUE(UIValueSyntax::toStringList("").empty());
    // Whitespace and the two non-ASCII bytes are both dropped, leaving only the base64 characters.
    EXPECT_EQ(UIValueSyntax::compactText(" iVBO\n\t Rw0=\xc3\xa9 "), "iVBORw0=");
}

TEST(Base64Decoder, Table)
{
    // Any malformed input gives no value at all, never a partly decoded result.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"", std::string()},
        {"TWFu", std::string("Man")},
        {"TWE=", std::string("Ma")},
        {"TQ==", std::string("M")},
        {"+/+/", std::string("\xfb\xff\xbf")},
        {"TWF", {}},      // not whole groups
        {"T===", {}},     // too much padding
        {"TQ==TWFu", {}}, // data after padding
        {"TW=u", {}},
        {"TW u", {}},
        {"TWFuTWFuTQ==", std::string("ManManM")},
        {"TWFuTW=uTWFu", {}}, // padding inside, not in the last group
        {"TWFuT\x80"
         "FuTWFu",
         {}}, // a byte beyond ASCII
        {"TW uTWFu", {}},
    };
    for (const auto& [text, expected] : cases)
    {
        const auto bytes = Base64Decoder::decode(text);
        // Checks presence first, so the byte comparison below runs only when a value was expected
        // and found.
        ASSERT_EQ(bytes.has_value(), expected.has_value()) << text;
        if (expected)
        {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *expected) << text;
        }
    }
}
