#include "pluginkernel/plugingui/EmbeddedResource.h"

namespace VSTGUI
{

namespace
{

bool sameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

#if defined(__GNUC__)
// A module without embedded files finds nothing; the generated table of a module that carries
// files takes the place of this one when it is linked in.
__attribute__((weak)) const EmbeddedResource::Entry* EmbeddedResource::table()
{
    static const Entry none[] = {{nullptr, nullptr, nullptr}};
    return none;
}
#endif

std::string_view EmbeddedResource::find(std::string_view name)
{
    for (const Entry* entry = table(); entry && entry->name; ++entry)
        if (sameName(entry->name, name))
            return {reinterpret_cast<const char*>(entry->begin),
                    static_cast<std::size_t>(entry->end - entry->begin)};
    return {};
}

} // namespace VSTGUI
