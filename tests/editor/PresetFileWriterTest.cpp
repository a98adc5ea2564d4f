// The preset source file: its name rule, number format and exact bytes.

#include "pluginkernel/plugingui/PresetFileWriter.h"
#include "pluginkernel/IGUIPluginConnector.h"
#include "pluginkernel/PluginParameter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include <unistd.h>

using VSTGUI::PresetFileWriter;

namespace
{

// Answers fixed actual values per id.
class ValueConnector : public IGUIPluginConnector
{
public:
    // Supplies the actual values the writer prints. An id missing from the map reads as -1.0, and
    // every GUI callback returns false because the writer only asks for values.
    explicit ValueConnector(std::map<int32_t, double> actualValues) : values(std::move(actualValues)) {}
    bool addCustomView(std::string, ICustomView*) override { return false; }
    bool removeCustomView(ICustomView*) override { return false; }
    bool guiOpened() override { return false; }
    bool guiClosing() override { return false; }
    bool guiTimerTick() override { return false; }
    double getParameterActual(int32_t id) override { return values.count(id) ? values.at(id) : -1.0; }

private:
    std::map<int32_t, double> values;
};

std::unique_ptr<PluginParameter> parameter(int32_t id, const char* name)
{
    // A plain 0 to 10 numeric parameter whose own value stays 0; the 0.5 and 3 printed below come
    // from the connector, not from it.
    return std::make_unique<PluginParameter>(id, name, "", PluginParameter::typeDouble, 0.0, 10.0, 0.0,
                                             PluginParameter::taperLinear, 2);
}

std::unique_ptr<PluginParameter> editorOwnParameter()
{
    // A string-list parameter with id 131076; the writer must leave it out even though the
    // connector has a value for it.
    return std::make_unique<PluginParameter>(131076, "Preset", "SWITCH_OFF,SWITCH_ON", "SWITCH_OFF");
}

std::string readFile(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as written, so the comparison sees every tab and newline.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The four lines every preset starts with; the preset name appears both as the variable name and
// as the quoted title.
const std::string header =
    "\tint index = 0;\t/*** declare this once at the top of the presets function, comment "
    "out otherwise */\n"
    "\t// --- Plugin Preset: Crunch\n"
    "\tPresetInfo* Crunch = new PresetInfo(index++, \"Crunch\");\n"
    "\tinitPresetParameters(Crunch->presetParameters);\n";

TEST(PresetFileWriter, ThePresetIsNamedAfterTheFileWithoutItsLastExtension)
{
    // The name is the text after the last slash or backslash, with only its final extension
    // removed; a file named only ".txt" therefore yields an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Presets\\Crunch.txt", "Crunch"},
        {"D:/presets/lead.v2.txt", "lead.v2"},
        {"D:/presets/lead", "lead"},
        {"/home/u/my.presets/lead", "lead"}, // a dot in a folder name is not the file's
        {"/tmp/.txt", ""},
        {"Clean Tone.txt", "Clean Tone"}, // used as it is, even when not an identifier
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(PresetFileWriter::presetName(path), name) << path;
}

TEST(PresetFileWriter, ValuesHaveSixSignificantDigitsAndNoTrailingZeros)
{
    // These are the results of printf's %g: six significant digits, with trailing zeros and a
    // trailing point dropped, and exponent form when the exponent is below -4 or at least 6. So
    // 999999 stays plain, 1234567 rounds to 1.23457e+06, and 0.26f, stored as about 0.2599999905,
    // rounds back to 0.26.
    const std::pair<double, const char*> cases[] = {
        {0.75, "0.75"},
        {1.0, "1"},
        {-6.0, "-6"},
        {1e-05, "1e-05"},
        {1234567.0, "1.23457e+06"},
        {0.0001, "0.0001"},
        {999999.0, "999999"},
        {0.26f, "0.26"},
        {0.0, "0"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(PresetFileWriter::formatValue(value), text) << value;
}

TEST(PresetFileWriter, WritesOneLinePerCoreParameterButNeverTheEditorsOwn)
{
    auto volume = parameter(0, "Volume");
    auto tone = parameter(1, "Tone");
    auto own = editorOwnParameter();
    ValueConnector connector({{0, 0.5}, {1, 3.0}, {131076, 1.0}});

    // The null entry and the editor's own parameter are both skipped, so only ids 0 and 1 get a
    // line, each ending with a tab and the parameter's name.
    const std::vector<PluginParameter*> list = {volume.get(), nullptr, tone.get(), own.get()};
    EXPECT_EQ(PresetFileWriter::presetText("Crunch", list, connector),
              header + "\tsetPresetParameter(Crunch->presetParameters, 0, 0.5);\t// --- Volume\n"
                       "\tsetPresetParameter(Crunch->presetParameters, 1, 3);\t// --- Tone\n"
                       "\taddPreset(Crunch);\n\n");

    // When no parameter line is written, there is no addPreset line either.
    EXPECT_EQ(PresetFileWriter::presetText("Crunch", {own.get()}, connector), header)
        << "no core parameter: lines 1 to 4 only";
}

TEST(PresetFileWriter, WritesExactlyAtTheChosenPathAndOverwrites)
{
    // The process id keeps parallel runs from sharing a folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("preset_writer_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto path = folder / "Crunch"; // no extension is added
    {
        // A longer existing file checks that writing truncates rather than overwriting in place.
        std::ofstream old(path);
        old << "an older and much longer file that must not survive in any part";
    }
    auto volume = parameter(0, "Volume");
    auto own = editorOwnParameter();
    ValueConnector connector({{0, 0.5}});

    ASSERT_TRUE(PresetFileWriter::write(path.string(), {volume.get(), own.get()}, connector));
    EXPECT_EQ(readFile(path), header +
                                  "\tsetPresetParameter(Crunch->presetParameters, 0, 0.5);\t// --- Volume\n"
                                  "\taddPreset(Crunch);\n\n");
    // Exactly one entry afterwards: the writer leaves no temporary or extra file beside the chosen
    // path.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);

    // A missing parent folder makes write fail, and the writer creates no folders on the way.
    EXPECT_FALSE(PresetFileWriter::write((folder / "missing" / "x.txt").string(), {own.get()}, connector));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
    std::filesystem::remove_all(folder);
}

} // namespace
