/*
 * Keeps one process-wide list of font files under a mutex, with a counter bumped for each new
 * entry. Both readers first add the toolkit's faces once per process, then read under the lock.
 */
#include "vstgui/lib/platform/ModuleFonts.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace VSTGUI
{
namespace
{

std::mutex& lock()
{
    static std::mutex m;
    return m;
}

std::vector<ModuleFonts::File>& files()
{
    static std::vector<ModuleFonts::File> list;
    return list;
}

unsigned generation = 0;

bool isFontFile(const unsigned char* bytes, std::size_t size)
{
    // Fewer than 12 bytes is refused outright; otherwise the first four bytes must match one of
    // three tags.
    if (!bytes || size < 12)
        return false;
    static const unsigned char trueType[4] = {0, 1, 0, 0};
    return std::memcmp(bytes, trueType, 4) == 0 || std::memcmp(bytes, "OTTO", 4) == 0 ||
           std::memcmp(bytes, "true", 4) == 0;
}

} // namespace

void ModuleFonts::addToolkitFacesOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { addToolkitFaces(); });
}

bool ModuleFonts::add(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (!isFontFile(bytes, size))
        return false;
    std::lock_guard<std::mutex> guard(lock());
    auto& list = files();
    // Duplicates are recognised by address and size, not content; a repeat still answers true but
    // leaves the counter unchanged.
    if (std::none_of(list.begin(), list.end(),
                     [&](const File& f) { return f.data == bytes && f.size == size; }))
    {
        list.push_back({bytes, size});
        ++generation;
    }
    return true;
}

std::vector<ModuleFonts::File> ModuleFonts::get()
{
    addToolkitFacesOnce();
    std::lock_guard<std::mutex> guard(lock());
    // A copy, so callers can walk it without holding the lock.
    return files();
}

unsigned ModuleFonts::getGeneration()
{
    addToolkitFacesOnce();
    std::lock_guard<std::mutex> guard(lock());
    return generation;
}

} // namespace VSTGUI
