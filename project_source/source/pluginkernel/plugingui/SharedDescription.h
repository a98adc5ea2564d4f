#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace VSTGUI
{

class UIDescription;

// The GUI descriptions carried in this library, each parsed once per process and shared by every
// editor of the process, so that each picture is decoded (and resampled for the zoom in use) once
// too. A description can be prepared on a helper thread as soon as a host asks for a view: the
// helper parses it and decodes the pictures that the zoom will draw, while the host goes on making
// its window; the first editor that needs it waits for what is left. Every call comes from the
// user-interface thread; the helper touches the description only until it is handed over.
class SharedDescription
{
public:
    // Starts preparing description `name` on a helper thread, unless it is prepared, being
    // prepared or already in use: parsed, and the pictures that template `templateName` will show
    // decoded for zoom factor `zoom`. `normalizedValues` are the plug-in's values now (by tag);
    // they choose the pages shown.
    static void prepare(const std::string& name, const std::string& templateName, double zoom,
                        std::map<int32_t, float> normalizedValues);
    // The parsed description (with one reference for the caller), or null when it is missing or
    // does not parse. Waits for a preparation under way.
    static UIDescription* acquire(const std::string& name);
    // Drops every shared description (after waiting for a preparation under way); the editors that
    // still hold one keep it alive with their own reference.
    static void releaseAll();
};

} // namespace VSTGUI
