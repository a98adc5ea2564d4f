/*
 * Gives the program's arguments as UTF-8, read from the wide Windows command line instead of argc
 * and argv.
 */
#include "ProgramArguments.h"

#include <windows.h>

#include <shellapi.h>

namespace vst3tool
{

namespace
{

std::string toUtf8(const wchar_t* text)
{
    // With a null buffer the call returns the size needed, terminator included, so 1 means empty
    // text and 0 means the conversion failed.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.pop_back(); // the terminating zero
    return out;
}

} // namespace

std::vector<std::string> ProgramArguments::utf8(int, char**)
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    // Starts at 1 to skip the program name; a null result gives an empty list.
    for (int i = 1; wide != nullptr && i < count; ++i)
        arguments.push_back(toUtf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

} // namespace vst3tool
