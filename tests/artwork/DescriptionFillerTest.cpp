// Completing the GUI description: each bitmap's data becomes the base64 text of its picture file,
// and a description that cannot be completed is not written at all.

#include "DescriptionFiller.h"
#include "Base64.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

namespace fs = std::filesystem;

// The rows cover padding of zero, one and two '=' signs, plus bytes above 0x7f and an embedded
// zero byte. The zero byte survives because that string is built with an explicit length of 4.
TEST(Base64, EncodesTheStandardVectorsAndWrapsLines)
{
    const struct
    {
        std::string in, out;
    } table[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"},
                 {std::string("\xff\xfe\x00\x80", 4), "//4AgA=="}};
    for (const auto& row : table)
        EXPECT_EQ(artwork::base64Encode(row.in), row.out) << row.in;
    // With a line length of 4 and an indent, each 4-character chunk starts on a new line behind
    // the indent. So "foobar" becomes two lines, with no trailing newline.
    EXPECT_EQ(artwork::base64Encode("foobar", 4, "  "), "\n  Zm9v\n  YmFy");
}

class DescriptionFillerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is named after the running test, so the tests never share files.
        folder =
            fs::temp_directory_path() /
            ("mt_filler_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // The explicit length of 11 copies every byte of the literal.
        write(folder / "A.png", std::string("\x89PNG\r\n\x1a\n-a-", 11));
        write(folder / "B#2x.png", "bbbbbb");
        // Bitmap A has an empty data element and B#2x has none at all, so the filler must both
        // fill an existing element and add a missing one.
        write(folder / "layout.uidesc", R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
	<bitmaps>
		<bitmap name="A" path="A.png"><data encoding="base64"></data></bitmap>
		<bitmap name="B#2x" path="B#2x.png" scale-factor="2"/>
	</bitmaps>
	<template name="Editor" size="10, 10"/>
</vstgui-ui-description>
)");
    }
    void TearDown() override { fs::remove_all(folder); }

    static void write(const fs::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path folder;
};

TEST_F(DescriptionFillerTest, EmbedsEachBitmapsPictureAndKeepsTheRest)
{
    const fs::path output = folder / "complete.uidesc";
    // An empty returned string means success; on failure the string holds the message.
    ASSERT_EQ(artwork::DescriptionFiller::fill(folder / "layout.uidesc", output, folder), "");

    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(output.c_str()));
    const auto root = document.child("vstgui-ui-description");
    std::string text;
    auto dataOf = [&](const char* name)
    {
        const auto data = root.child("bitmaps").find_child_by_attribute("bitmap", "name", name).child("data");
        EXPECT_STREQ(data.attribute("encoding").value(), "base64");
        std::string compact;
        // Characters up to 0x20 are dropped, so line breaks and indentation added by wrapping do
        // not affect the comparison.
        for (const char c : std::string(data.text().get()))
            if (static_cast<unsigned char>(c) > 0x20)
                compact += c;
        return compact;
    };
    EXPECT_EQ(dataOf("A"), artwork::base64Encode(std::string("\x89PNG\r\n\x1a\n-a-", 11)));
    EXPECT_EQ(dataOf("B#2x"), artwork::base64Encode("bbbbbb"));
    EXPECT_STREQ(root.child("template").attribute("size").value(), "10, 10");
    // The root has no bitmap element directly under it, so this search finds an empty node whose
    // attribute value is "". The next check finds B#2x inside bitmaps, still carrying its
    // scale-factor.
    EXPECT_STREQ(root.find_child_by_attribute("bitmap", "name", "B#2x").attribute("scale-factor").value(),
                 "");
    EXPECT_STREQ(root.child("bitmaps")
                     .find_child_by_attribute("bitmap", "name", "B#2x")
                     .attribute("scale-factor")
                     .value(),
                 "2");
}

TEST_F(DescriptionFillerTest, WritesNothingWhenAPictureOrTheDescriptionIsMissing)
{
    const fs::path output = folder / "complete.uidesc";
    fs::remove(folder / "B#2x.png");
    const std::string missingPicture =
        artwork::DescriptionFiller::fill(folder / "layout.uidesc", output, folder);
    // The message names the missing picture, and nothing is written even though A.png could have
    // been encoded.
    EXPECT_NE(missingPicture.find("B#2x.png"), std::string::npos) << missingPicture;
    EXPECT_FALSE(fs::exists(output));

    const std::string missingSource =
        artwork::DescriptionFiller::fill(folder / "absent.uidesc", output, folder);
    // A missing source also returns a non-empty message and leaves no output file.
    EXPECT_FALSE(missingSource.empty());
    EXPECT_FALSE(fs::exists(output));
}

} // namespace
