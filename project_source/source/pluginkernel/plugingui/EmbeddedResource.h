#pragma once

#include <cstddef>
#include <string_view>

namespace VSTGUI
{

// Files carried inside the plug-in library, looked up by name as the editor asks for them (ASCII
// letters compared without regard to case, as resource names are on Windows). The table itself is
// generated at build time (cmake/EmbedResources.cmake) and linked into each module that carries it.
class EmbeddedResource
{
public:
    struct Entry
    {
        const char* name; // null in the entry that ends the table
        const unsigned char* begin;
        const unsigned char* end;
    };

    // The bytes of the resource with that name; empty (data() == nullptr) when there is none.
    static std::string_view find(std::string_view name);

private:
    // The generated table, ended by an entry whose name is null.
    static const Entry* table();
};

} // namespace VSTGUI
