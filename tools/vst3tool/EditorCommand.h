#pragma once

#include "ToolOptions.h"

#include <cstdio>

namespace vst3tool
{

/** `vst3tool editor BUNDLE`: the plug-in's editor in a window on $DISPLAY, following the
    editor's resize requests, until the window is closed (or the tool is interrupted). */
class EditorCommand
{
public:
    static int run(const ToolOptions& options, std::FILE* out);
};

} // namespace vst3tool
