// Font files the module carries, so that text looks the same on every machine whether or not the
// system has the face installed: the toolkit's own face (DejaVu Sans, regular and bold, built
// into the library) and any the module adds before its first font is made. Each platform's text
// engine offers these faces beside (Linux) or before (Windows) the system's.
#pragma once

#include <cstddef>
#include <vector>

namespace VSTGUI
{

class ModuleFonts
{
public:
    struct File
    {
        const unsigned char* data;
        std::size_t size;
    };

    // Adds a TrueType or OpenType file (the bytes must stay valid while the module is loaded).
    // Answers false for bytes that are not a font file; the same bytes twice count once.
    static bool add(const void* data, std::size_t size);
    // The toolkit's faces first, then those added.
    static std::vector<File> get();
    // Changes each time a file is added (platforms rebuild what they made from the list).
    static unsigned getGeneration();

private:
    // Adds the faces built into the toolkit (generated with the build).
    static void addToolkitFaces();
    static void addToolkitFacesOnce();
};

} // namespace VSTGUI
