#include "pluginkernel/plugingui/EmbeddedResource.h"

#include <windows.h>

#include <string>

namespace VSTGUI
{

namespace
{

// Anything of this module: its address finds the module (the plug-in's, not the host's).
const char moduleAnchor = 0;

HMODULE thisModule()
{
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&moduleAnchor), &module))
        return nullptr;
    return module;
}

} // namespace

// Resources of type "DATA" in this module (made by the resource compiler, see
// cmake/EmbedResources.cmake). Windows compares resource names without regard to case.
std::string_view EmbeddedResource::find(std::string_view name)
{
    if (name.empty() || name.front() == '#')
        return {};
    std::wstring wide;
    wide.reserve(name.size());
    for (const char c : name)
    {
        if (c <= 0 || c >= 0x7f)
            return {};
        wide.push_back(static_cast<wchar_t>(c));
    }
    HMODULE module = thisModule();
    HRSRC info = module ? FindResourceW(module, wide.c_str(), L"DATA") : nullptr;
    HGLOBAL loaded = info ? LoadResource(module, info) : nullptr;
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes)
        return {};
    return {static_cast<const char*>(bytes), static_cast<std::size_t>(SizeofResource(module, info))};
}

} // namespace VSTGUI
