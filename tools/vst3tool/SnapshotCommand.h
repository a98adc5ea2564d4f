#pragma once

#include "ToolOptions.h"

#include <cstdio>

namespace vst3tool
{

/** `vst3tool snapshot BUNDLE OUT.png`: opens the plug-in's editor (under a private Xvfb when
    DISPLAY is not set), lets it run for --wait ms, writes the window's pixels to OUT.png and
    closes it. Prints the editor's size and how long opening took. */
class SnapshotCommand
{
public:
    static int run(const ToolOptions& options, std::FILE* out);
};

} // namespace vst3tool
