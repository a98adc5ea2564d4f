// How the view factory reads numbers out of attribute texts and custom-view names: lenient at the
// end of a number, bounded everywhere.

#include "pluginkernel/plugingui/CustomViewAttributes.h"

#include <gtest/gtest.h>

using VSTGUI::CPoint;
using VSTGUI::CustomViewAttributes;

namespace
{

// Each side of the comma is read as an integer from its start, after white space and a sign; text
// after the digits is dropped. A missing comma gives (0, 0), a third part is ignored, and values
// are clamped to plus or minus one million.
TEST(CustomViewAttributes, PointsTakeTheIntegerAtTheStartOfEachSide)
{
    const struct
    {
        const char* text;
        CPoint expected;
    } cases[] = {
        {"225 ,93", {225, 93}},
        {"10.9, 20.9", {10, 20}}, // fractions cut off
        {" -5,+7", {-5, 7}},      // white space and signs
        {"12", {0, 0}},           // no comma
        {"", {0, 0}},
        {"abc, def", {0, 0}},
        {"1, 2, 3", {1, 2}},
        {"99999999999999999999999, -99999999999", {1.0e6, -1.0e6}}, // bounded, not overflowed
    };
    for (const auto& c : cases)
        EXPECT_EQ(CustomViewAttributes::point(c.text), c.expected) << '"' << c.text << '"';
}

// count clamps to 0..65536, and text it cannot read gives 0. length gives 0 for negative,
// non-finite or overflowing text, and caps finite values at one million.
TEST(CustomViewAttributes, CountsLengthsAndTagsStayInRange)
{
    EXPECT_EQ(CustomViewAttributes::count("31"), 31);
    EXPECT_EQ(CustomViewAttributes::count("0"), 0);
    EXPECT_EQ(CustomViewAttributes::count("-3"), 0);
    EXPECT_EQ(CustomViewAttributes::count("x"), 0);
    EXPECT_EQ(CustomViewAttributes::count("2147483648"), 65536);

    EXPECT_EQ(CustomViewAttributes::length("32.5"), 32.5);
    EXPECT_EQ(CustomViewAttributes::length("-4"), 0.0);
    EXPECT_EQ(CustomViewAttributes::length("1e400"), 0.0);
    EXPECT_EQ(CustomViewAttributes::length("nan"), 0.0);
    EXPECT_EQ(CustomViewAttributes::length("inf"), 0.0);
    EXPECT_EQ(CustomViewAttributes::length("1e9"), 1.0e6);

    // leadingNumber reads a decimal, exponent included, up to the first character that cannot
    // continue it.
    EXPECT_EQ(CustomViewAttributes::leadingNumber("40_Z12"), 40.0);
    EXPECT_EQ(CustomViewAttributes::leadingNumber(" -2.5e1x"), -25.0);
    EXPECT_EQ(CustomViewAttributes::leadingNumber(""), 0.0);

    EXPECT_EQ(CustomViewAttributes::tagNumber("12"), 12);
    EXPECT_EQ(CustomViewAttributes::tagNumber("0"), 0);
    // tagNumber returns -1 for "no tag": empty, non-numeric, negative or above-INT_MAX text. That
    // keeps tag 0 a real tag.
    EXPECT_EQ(CustomViewAttributes::tagNumber(""), -1) << "no digits: no tag, not tag 0";
    EXPECT_EQ(CustomViewAttributes::tagNumber("abc"), -1);
    EXPECT_EQ(CustomViewAttributes::tagNumber("-3"), -1);
    EXPECT_EQ(CustomViewAttributes::tagNumber("2147483647"), 2147483647);
    EXPECT_EQ(CustomViewAttributes::tagNumber("2147483648"), -1);
}

} // namespace
