/*
 * Checks the plugin's identity and description without processing audio: the static name, vendor
 * and class-id accessors called with no instance, the description record of a default-constructed
 * core with its flags, bundle ids, four-character codes and channel layouts, and the single
 * factory preset, whose entries must follow the parameter list in order, each holding that
 * parameter's initial value.
 */
#include "PluginCore.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

namespace
{

// Accepts only the 38-character braced form: digits or lowercase a to f everywhere except dashes
// at offsets 9, 14, 19 and 24, so uppercase hex is rejected.
bool isRegistryFormGuid(const std::string& text)
{
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return false;
    for (std::size_t i = 1; i < 37; ++i)
    {
        const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
        const char c = text[i];
        if (dash ? c != '-' : !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// Copies the code's four bytes in memory order, so the text it returns depends on the machine's
// byte order.
std::string fourChars(uint32_t code)
{
    char text[4];
    std::memcpy(text, &code, 4);
    return std::string(text, 4);
}

TEST(Description, IdentityWithoutAnInstance)
{
    EXPECT_STREQ(PluginCore::getPluginName(), "MarrowtoneThree");
    EXPECT_STREQ(PluginCore::getShortPluginName(), "Marrowtone0030");
    EXPECT_STREQ(PluginCore::getVendorName(), "Fernbrake");
    EXPECT_EQ(PluginCore::getPluginType(), 0u);
    EXPECT_TRUE(isRegistryFormGuid(PluginCore::getClassIdText()));
    EXPECT_NE(std::string(PluginCore::getVendorURL()).find("https://"), std::string::npos);
    EXPECT_NE(std::string(PluginCore::getVendorEmail()).find('@'), std::string::npos);
}

TEST(Description, RecordDescribesAFrameProcessingEffectWithSidechain)
{
    const PluginCore core;
    const PluginDescription& d = core.description;
    EXPECT_EQ(d.pluginName, "Marrowtone0030");
    EXPECT_EQ(d.shortPluginName, "Marrowtone0030");
    EXPECT_EQ(d.vendorName, "Fernbrake");
    EXPECT_EQ(d.pluginType, 0u);
    EXPECT_TRUE(d.hasSidechain);
    EXPECT_TRUE(d.processFrames);
    EXPECT_EQ(d.latencySamples, 0u);
    EXPECT_EQ(d.tailTimeMs, 0.0);
    EXPECT_FALSE(d.infiniteTail);
    EXPECT_FALSE(d.sampleAccurateAutomation);
    EXPECT_EQ(d.sampleAccurateGranularity, 1u);
    EXPECT_EQ(d.classIdText, PluginCore::getClassIdText());
    EXPECT_EQ(fourChars(d.vendorCode), "Fnbk");
    // Only the first character of the plugin code is checked, as a letter or digit.
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(fourChars(d.pluginCode)[0])));
    EXPECT_EQ(d.aaxPluginCode, d.pluginCode);
    EXPECT_EQ(d.vst3BundleID, "developer.vst3.marrowtonethree.bundleID");
    EXPECT_EQ(d.auBundleID, "developer.au.marrowtonethree.bundleID");
    EXPECT_EQ(d.auBundleName, "MarrowtoneThree");
    EXPECT_EQ(d.aaxBundleID, "developer.aax.marrowtonethree.bundleID");
    EXPECT_EQ(d.aaxManufacturerID, "aaxDeveloper.Marrowtone0030");
    EXPECT_EQ(d.sampleRate, 44100.0);
    EXPECT_EQ(core.blockLength, 64u);

    // Main layouts are held in order as input and output channel counts: mono to mono, mono to
    // stereo, stereo to stereo.
    ASSERT_EQ(d.channelLayouts.size(), 3u);
    const int32_t layouts[3][2] = {{1, 1}, {1, 2}, {2, 2}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(d.channelLayouts[i].inputFormat, layouts[i][0]);
        EXPECT_EQ(d.channelLayouts[i].outputFormat, layouts[i][1]);
    }
    // Sidechain layouts take one or two channels in and give none out.
    ASSERT_EQ(d.auxChannelLayouts.size(), 2u);
    EXPECT_EQ(d.auxChannelLayouts[0].inputFormat, 1);
    EXPECT_EQ(d.auxChannelLayouts[1].inputFormat, 2);
    EXPECT_EQ(d.auxChannelLayouts[0].outputFormat, 0);
    EXPECT_EQ(d.auxChannelLayouts[1].outputFormat, 0);
}

TEST(Description, FactoryPresetHoldsEveryDefaultInRegistrationOrder)
{
    const PluginCore core;
    ASSERT_EQ(core.presets.size(), 1u);
    const PresetInfo& preset = *core.presetAt(0);
    EXPECT_EQ(preset.index, 0u);
    EXPECT_EQ(preset.name, "Factory Preset");
    EXPECT_STREQ(core.presetNameAt(0), "Factory Preset");
    ASSERT_EQ(preset.presetParameters.size(), core.parameters.size());
    // Entry i of the preset must name parameter i, so changing the registration order fails here.
    for (std::size_t i = 0; i < preset.presetParameters.size(); ++i)
    {
        const PluginParameter& p = *core.parameters[i];
        EXPECT_EQ(preset.presetParameters[i].controlID, p.id) << i;
        // The defaults themselves (0.26, not its float neighbour), and "Normal" for the GUI scale.
        EXPECT_EQ(preset.presetParameters[i].actualValue, p.initialValue) << p.name;
    }
    // The first and last registered parameters also pin exact values.
    EXPECT_EQ(preset.presetParameters[0].actualValue, 0.26);
    EXPECT_EQ(preset.presetParameters.back().actualValue, 3.0);
}

} // namespace
