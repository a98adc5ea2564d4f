/*
 * Tests FUID parsing and formatting in two text forms: the braced registry form and the plain
 * 32-digit form. It also checks the byte layout of the four 32-bit words, validity, ordering,
 * generation and conversion to and from TUID. hexBytes turns the sixteen stored bytes into an
 * uppercase hex string, so each test can compare layouts directly.
 */
#include "sdk/base/FUID.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using Steinberg::FUID;
using Steinberg::uint32;

namespace
{

std::string hexBytes(const FUID& uid)
{
    std::string out;
    char byte[3];
    for (char c : uid.getData())
    {
        // Casting to unsigned char keeps bytes of 0x80 and above from sign-extending into more
        // than two digits; the buffer holds the two digits and the terminator.
        std::snprintf(byte, sizeof(byte), "%02X", static_cast<unsigned char>(c));
        out += byte;
    }
    return out;
}

struct RegistryCase
{
    const char* text;
    bool ok;
    const char* bytes; // platform (Linux) byte order, when ok
};

// Each case gives the input text, whether parsing should succeed, and the stored bytes expected on
// success.
const RegistryCase kRegistryCases[] = {
    // The worked example, upper and lower case.
    {"{01234567-89AB-CDEF-0123-456789ABCDEF}", true, "0123456789ABCDEF0123456789ABCDEF"},
    {"{01234567-89ab-cdef-0123-456789abcdef}", true, "0123456789ABCDEF0123456789ABCDEF"},
    {"{22888DDB-156E-45AE-8358-B34808190625}", true, "22888DDB156E45AE8358B34808190625"},
    // Braces and dashes are not checked, only the positions of the digits.
    {"x01234567x89ABxCDEFx0123x456789ABCDEFx", true, "0123456789ABCDEF0123456789ABCDEF"},
    // A pair that is not hex gives a zero byte without failing.
    {"{ZZ234567-89AB-CDEF-0123-456789ABCDEF}", true, "0023456789ABCDEF0123456789ABCDEF"},
    // Wrong lengths fail.
    {"{01234567-89AB-CDEF-0123-456789ABCDE}", false, nullptr},
    {"{01234567-89AB-CDEF-0123-456789ABCDEF}}", false, nullptr},
    {"0123456789ABCDEF0123456789ABCDEF", false, nullptr},
    {"", false, nullptr},
};

TEST(FUID, RegistryStringParsing)
{
    for (const RegistryCase& c : kRegistryCases)
    {
        // Starts nonzero so that a successful parse which left bytes unwritten would show up as a
        // mismatch.
        FUID uid(1, 2, 3, 4);
        EXPECT_EQ(uid.fromRegistryString(c.text), c.ok) << c.text;
        if (c.ok)
        {
            EXPECT_EQ(hexBytes(uid), c.bytes) << c.text;
        }
    }
    FUID uid;
    // A null text is rejected.
    EXPECT_FALSE(uid.fromRegistryString(nullptr));
}

TEST(FUID, WordsLaidOutBigEndianOnLinuxAndReadBack)
{
    FUID uid(0x01234567, 0x89ABCDEF, 0x01234567, 0x89ABCDEF);
    EXPECT_EQ(hexBytes(uid), "0123456789ABCDEF0123456789ABCDEF");
    uint32 l1, l2, l3, l4;
    // to4Int reads the words back in the same order they were given to the constructor.
    uid.to4Int(l1, l2, l3, l4);
    EXPECT_EQ(l1, 0x01234567u);
    EXPECT_EQ(l2, 0x89ABCDEFu);
    EXPECT_EQ(l3, 0x01234567u);
    EXPECT_EQ(l4, 0x89ABCDEFu);
}

TEST(FUID, TextFormsRoundTrip)
{
    FUID uid(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
    // Holds 38 characters of braced text plus the terminator; the plain form below needs 32 plus
    // one.
    char registry[39];
    uid.toRegistryString(registry);
    EXPECT_STREQ(registry, "{DCD7BBE3-7742-448D-A874-AACC979C759E}");
    char plain[33];
    uid.toString(plain);
    EXPECT_STREQ(plain, "DCD7BBE37742448DA874AACC979C759E");

    FUID fromRegistry, fromPlain;
    ASSERT_TRUE(fromRegistry.fromRegistryString(registry));
    ASSERT_TRUE(fromPlain.fromString(plain));
    EXPECT_EQ(fromRegistry, uid);
    EXPECT_EQ(fromPlain, uid);

    EXPECT_FALSE(fromPlain.fromString("DCD7BBE37742448D"));
    EXPECT_FALSE(fromPlain.fromString(nullptr));
}

TEST(FUID, ValidityComparisonAndGeneration)
{
    EXPECT_FALSE(FUID().isValid());
    EXPECT_TRUE(FUID(0, 0, 0, 1).isValid());
    // Two ids that differ only in their last word, 1 against 2, order by that word.
    EXPECT_LT(FUID(0, 0, 0, 1), FUID(0, 0, 0, 2));

    FUID a, b;
    ASSERT_TRUE(a.generate());
    ASSERT_TRUE(b.generate());
    EXPECT_TRUE(a.isValid());
    // Two generated ids are both valid and differ from each other.
    EXPECT_NE(a, b);

    Steinberg::TUID copy;
    a.toTUID(copy);
    EXPECT_EQ(FUID::fromTUID(copy), a);
}

} // namespace
