/*
 * Tests the UTF-8 and UTF-16 conversion helpers the host uses for plug-in text. A parameterized
 * suite converts plain ASCII, two-byte, three-byte and surrogate-pair cases in both directions.
 * The plain tests cover reading fixed-size fields that have no terminator, replacing malformed
 * input instead of failing, and writing into a fixed UTF-16 field with truncation, a terminator
 * and zero padding.
 */
#include "TextConversion.h"

#include <gtest/gtest.h>

#include <array>

namespace vst3host
{
namespace
{

struct RoundTripCase
{
    const char* utf8;
    std::u16string utf16;
};

// Prints only the UTF-8 text, so gtest names a failing parameter readably instead of dumping the
// struct's bytes.
void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << '"' << c.utf8 << '"';
}

class TextRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(TextRoundTrip, ConvertsBothWays)
{
    const auto& c = GetParam();
    EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
    EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextRoundTrip,
                         ::testing::Values(RoundTripCase{"", u""}, RoundTripCase{"Gain", u"Gain"},
                                           RoundTripCase{"\xC2\xB5s", u"\u00B5s"},           // two-byte
                                           RoundTripCase{"\xE2\x82\xAC", u"\u20AC"},         // three-byte
                                           RoundTripCase{"\xF0\x9F\x8E\xB8", u"\U0001F3B8"}) // surrogate pair
);

TEST(TextConversion, StopsAtCapacityWhenTheFieldHasNoTerminator)
{
    const std::array<char16_t, 4> field{u'a', u'b', u'c', u'd'};
    // The four units contain no NUL, so conversion stops at the given size and yields all four
    // characters.
    EXPECT_EQ(utf16ToUtf8(field.data(), field.size()), "abcd");
    const std::array<char, 3> narrow{'x', 'y', 'z'};
    EXPECT_EQ(fieldToString(narrow.data(), narrow.size()), "xyz");
    // A null pointer yields an empty string even with a nonzero size.
    EXPECT_EQ(utf16ToUtf8(nullptr, 10), "");
}

TEST(TextConversion, ReplacesMalformedInputInsteadOfFailing)
{
    // A lone high surrogate becomes one replacement character, and the 'b' after it is kept rather
    // than swallowed.
    EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b'}), "a\xEF\xBF\xBD"
                                                                         "b");
    // A low surrogate with no high one before it is replaced the same way.
    EXPECT_EQ(utf16ToUtf8(std::u16string{char16_t(0xDC00)}), "\xEF\xBF\xBD");
    EXPECT_EQ(utf8ToUtf16("a\xFF"), (std::u16string{u'a', char16_t(0xFFFD)}));
    EXPECT_EQ(utf8ToUtf16("\xE2\x82"), (std::u16string{char16_t(0xFFFD)})); // cut sequence
    // Both bytes of the overlong form together give a single replacement unit.
    EXPECT_EQ(utf8ToUtf16("\xC0\x80"), (std::u16string{char16_t(0xFFFD)})); // overlong NUL
}

TEST(TextConversion, FieldWriterTruncatesTerminatesAndPads)
{
    std::array<char16_t, 4> field;
    field.fill(u'#');
    // Capacity 4 leaves room for three characters plus the terminator, so the rest of the input is
    // cut.
    utf8ToUtf16Field("abcdef", field.data(), field.size());
    EXPECT_EQ(field, (std::array<char16_t, 4>{u'a', u'b', u'c', u'\0'}));

    field.fill(u'#');
    utf8ToUtf16Field("a", field.data(), field.size());
    // Units after the terminator are zeroed rather than left as '#'.
    EXPECT_EQ(field, (std::array<char16_t, 4>{u'a', u'\0', u'\0', u'\0'}));

    // A surrogate pair that does not fit whole is dropped whole.
    field.fill(u'#');
    // After 'a' and 'b', two slots remain, but one must hold the terminator, so the two-unit pair
    // cannot fit.
    utf8ToUtf16Field("ab\xF0\x9F\x8E\xB8", field.data(), field.size());
    EXPECT_EQ(field, (std::array<char16_t, 4>{u'a', u'b', u'\0', u'\0'}));
}

} // namespace
} // namespace vst3host
