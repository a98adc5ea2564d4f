#include "pluginkernel/plugingui/SharedDescription.h"

#include "pluginkernel/plugingui/EmbeddedResource.h"
#include "vstgui/lib/CBitmap.h"
#include "vstgui/uidescription/UIDescription.h"

#include <map>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace VSTGUI
{

namespace
{

struct Entry
{
    UIDescription* description = nullptr; // one reference, or null when it did not parse
    std::thread helper;                   // preparing `description`; joined before any use
};

std::map<std::string, Entry>& entries()
{
    static std::map<std::string, Entry> table;
    return table;
}

UIDescription* parse(const std::string& name)
{
    const std::string_view bytes = EmbeddedResource::find(name);
    if (!bytes.data())
        return nullptr;
    // The resource lives as long as the library, which outlives every editor and so every picture.
    SharedPointer<UIDescription> description = UIDescription::fromLastingText(bytes.data(), bytes.size());
    if (!description->parse())
        return nullptr;
    description->remember();
    return description.get();
}

// Decodes, for zoom `zoom`, the rendering that drawing at that zoom will use of every picture
// that the template shows with these values.
void decodePictures(UIDescription& description, const std::string& templateName, double zoom,
                    const std::map<int32_t, float>& values)
{
    const auto valueOf = [&values](int32_t tag) -> std::optional<float>
    {
        const auto it = values.find(tag);
        return it == values.end() ? std::nullopt : std::optional<float>(it->second);
    };
    std::vector<std::pair<PlatformBitmapPtr, double>> pictures;
    for (const std::string& bitmapName : description.getBitmapNamesShown(templateName.c_str(), valueOf))
    {
        CBitmap* bitmap = description.getBitmap(bitmapName.c_str());
        if (!bitmap)
            continue;
        if (const PlatformBitmapPtr best = bitmap->getBestPlatformBitmapForScaleFactor(zoom))
            pictures.emplace_back(best, zoom / best->getScaleFactor());
    }
    // As one job, so that the platform can share its working memory between the pictures.
    IPlatformBitmap::prepareAll(pictures);
}

void join(Entry& entry)
{
    if (entry.helper.joinable())
        entry.helper.join();
}

} // namespace

void SharedDescription::prepare(const std::string& name, const std::string& templateName, double zoom,
                                std::map<int32_t, float> normalizedValues)
{
    auto [it, made] = entries().try_emplace(name);
    if (!made)
        return;
    Entry& entry = it->second;
    try
    {
        entry.helper = std::thread(
            [&entry, name, templateName, zoom, values = std::move(normalizedValues)]
            {
                entry.description = parse(name);
                if (entry.description)
                    decodePictures(*entry.description, templateName, zoom, values);
            });
    }
    catch (const std::system_error&)
    {
        // No thread to be had: the first editor parses the description itself.
        entries().erase(it);
    }
}

UIDescription* SharedDescription::acquire(const std::string& name)
{
    auto [it, made] = entries().try_emplace(name);
    Entry& entry = it->second;
    if (made)
        entry.description = parse(name);
    else
        join(entry);
    if (entry.description)
        entry.description->remember();
    return entry.description;
}

void SharedDescription::releaseAll()
{
    for (auto& [name, entry] : entries())
    {
        join(entry);
        if (entry.description)
            entry.description->forget();
    }
    entries().clear();
}

} // namespace VSTGUI
