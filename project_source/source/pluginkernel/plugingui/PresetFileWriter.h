#pragma once

#include <string>
#include <vector>

class IGUIPluginConnector;
class PluginParameter;

namespace VSTGUI
{

// Writes the plug-in's current settings as a few lines of source text that a developer pastes into
// a core's preset set-up: a PresetInfo named after the file, one setPresetParameter line per
// parameter with the plug-in's current actual value, and the addPreset line. Lines end with a
// single line feed; the bytes are written as they are.
class PresetFileWriter
{
public:
    // The preset's name for a chosen path: the file name after the last '/' or '\', without the
    // text from its last '.' on (a name without a dot stays whole).
    static std::string presetName(const std::string& path);

    // A value as the file shows it: at most six significant digits, exponent form below 1e-4 and
    // from 1e6 on, no trailing zeros (0.75, 1, -6, 1e-05, 1.23457e+06). Independent of the locale.
    static std::string formatValue(double value);

    // The whole file text. `parameters` are the editor's parameter copies; the last one is the
    // editor's own and is never written, null entries are skipped, and each value is the
    // connector's current actual value of that id.
    static std::string presetText(const std::string& name, const std::vector<PluginParameter*>& parameters,
                                  IGUIPluginConnector& connector);

    // Creates or truncates the file at exactly `path` and writes presetText into it. False when the
    // file cannot be opened; write errors are not reported.
    static bool write(const std::string& path, const std::vector<PluginParameter*>& parameters,
                      IGUIPluginConnector& connector);
};

} // namespace VSTGUI
