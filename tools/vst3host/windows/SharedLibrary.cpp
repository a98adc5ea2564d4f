/*
 * Loads a DLL by path, keeps it loaded for the object's lifetime and unloads it on destruction,
 * and hands out exported symbols by name; a failed load becomes a HostError carrying the system's
 * error number and message.
 */
#include "SharedLibrary.h"

#include "HostError.h"
#include "PathText.h"

#include <windows.h>

namespace vst3host
{

namespace
{

std::string systemMessage(DWORD code)
{
    char* text = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text and store its pointer in
    // `text`, which is why the pointer's address is passed as the buffer and why LocalFree
    // follows.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 && text != nullptr ? std::string(text, length) : std::string();
    LocalFree(text);
    // System messages end in a line break; trimming it keeps the result on one line, as "error N
    // (message)".
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
        message.pop_back();
    return "error " + std::to_string(code) + (message.empty() ? "" : " (" + message + ")");
}

} // namespace

SharedLibrary::SharedLibrary(const std::filesystem::path& path) : m_path(path)
{
    // The path goes to the system in UTF-16, so folders with any characters work.
    m_handle = LoadLibraryW(path.c_str());
    if (m_handle == nullptr)
        throw HostError("cannot load '" + PathText::toUtf8(path) + "': " + systemMessage(GetLastError()));
}

SharedLibrary::~SharedLibrary()
{
    if (m_handle != nullptr)
        FreeLibrary(static_cast<HMODULE>(m_handle));
}

void* SharedLibrary::symbol(const char* name) const
{
    // Null when the library has no export of that name, which ModuleEntryPoints takes as "not
    // present".
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_handle), name));
}

} // namespace vst3host
