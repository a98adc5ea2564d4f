#pragma once

#include "ToolOptions.h"

#include "PluginInstance.h"

#include <optional>
#include <string>
#include <string_view>

namespace vst3tool
{

/** Turns a command-line NAME=VALUE into a parameter id and normalized value, using the plug-in's
    own conversions.

    NAME is a parameter title (exact match) or a numeric id. VALUE goes first to the plug-in's
    getParamValueByString; when that fails, a number (optionally followed by the parameter's unit
    text) is taken as a plain value and converted with plainParamToNormalized, and other text is
    looked up among the value texts of a discrete parameter (ignoring case). Text that is not a
    number counts only if the plug-in's value text for its answer is that text again: some
    plug-ins read any text as 0. A number outside
    the parameter's plain range, a result outside 0..1 and text nobody can read are errors
    (ToolError, one line, naming the parameter, the range or the accepted entries). */
class ParameterResolver
{
public:
    struct Resolved
    {
        Steinberg::Vst::ParamID id;
        std::string title;
        Steinberg::Vst::ParamValue normalized;
    };

    static Resolved resolve(const vst3host::PluginInstance& instance,
                            const ToolOptions::ParameterSetting& setting);

    /** A number, optionally followed by `units` (spaces allowed between); nothing otherwise. */
    static std::optional<double> parseNumber(std::string_view text, std::string_view units);

private:
    static std::string describeRange(const vst3host::PluginInstance& instance,
                                     const vst3host::ParameterDescription& parameter);
};

} // namespace vst3tool
