/*
 * Turns the plug-in's current parameter values into preset source text and saves it. write opens
 * the file, takes the preset's name from the path through presetName, and builds the text with
 * presetText, which asks the connector for each listed parameter's actual value and prints it
 * through formatValue. The class keeps no state, so each call stands alone.
 */
#include "pluginkernel/plugingui/PresetFileWriter.h"

#include "pluginkernel/IGUIPluginConnector.h"
#include "pluginkernel/PluginParameter.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace VSTGUI
{

std::string PresetFileWriter::presetName(const std::string& path)
{
    // Both separators are searched so that Windows and POSIX paths work alike:
    // "presets/Warm.tone.txt" gives "Warm.tone.txt", and cutting at the last dot then gives
    // "Warm.tone".
    const std::size_t separator = path.find_last_of("/\\");
    std::string fileName = separator == std::string::npos ? path : path.substr(separator + 1);
    const std::size_t dot = fileName.rfind('.');
    if (dot != std::string::npos)
        fileName.resize(dot);
    return fileName;
}

std::string PresetFileWriter::formatValue(double value)
{
    // Any six-digit general form is far shorter than 64 characters, so to_chars has room and
    // result.ptr marks the end of the text; 0.123456789 gives "0.123457".
    std::array<char, 64> text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::general, 6);
    return std::string(text.data(), result.ptr);
}

std::string PresetFileWriter::presetText(const std::string& name,
                                         const std::vector<PluginParameter*>& parameters,
                                         IGUIPluginConnector& connector)
{
    std::string text;
    text += "\tint index = 0;\t/*** declare this once at the top of the presets function, comment out "
            "otherwise */\n";
    text += "\t// --- Plugin Preset: " + name + "\n";
    text += "\tPresetInfo* " + name + " = new PresetInfo(index++, \"" + name + "\");\n";
    text += "\tinitPresetParameters(" + name + "->presetParameters);\n";

    // With one parameter or none, the text ends after the initPresetParameters line and has no
    // addPreset line.
    if (parameters.size() <= 1)
        return text;
    // Writing the bound as i + 1 < size stops one entry before the last without subtracting from
    // the size.
    for (std::size_t i = 0; i + 1 < parameters.size(); ++i)
    {
        const PluginParameter* parameter = parameters[i];
        if (!parameter)
            continue;
        text += "\tsetPresetParameter(" + name + "->presetParameters, " +
                std::to_string(static_cast<uint32_t>(parameter->id)) + ", " +
                formatValue(connector.getParameterActual(parameter->id)) + ");\t// --- " + parameter->name +
                "\n";
    }
    text += "\taddPreset(" + name + ");\n\n";
    return text;
}

bool PresetFileWriter::write(const std::string& path, const std::vector<PluginParameter*>& parameters,
                             IGUIPluginConnector& connector)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const std::string text = presetText(presetName(path), parameters, connector);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
    return true;
}

} // namespace VSTGUI
