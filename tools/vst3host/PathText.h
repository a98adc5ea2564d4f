#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vst3host
{

/** Paths to and from UTF-8 text (command lines, messages). On Linux the bytes pass unchanged; on
    Windows a path made from a plain std::string would be read in the ANSI code page and one turned
    back into text could fail, so every conversion goes through char8_t, which is UTF-8 everywhere. */
class PathText
{
public:
    static std::filesystem::path fromUtf8(std::string_view text)
    {
        return std::filesystem::path(std::u8string(text.begin(), text.end()));
    }

    static std::string toUtf8(const std::filesystem::path& path)
    {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    }
};

} // namespace vst3host
