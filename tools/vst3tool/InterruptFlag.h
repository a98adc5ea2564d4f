#pragma once

namespace vst3tool
{

/** Turns SIGINT, SIGTERM and SIGHUP into a flag that long-running commands check, so they can
    close the plug-in and remove their temporary files before they exit. */
class InterruptFlag
{
public:
    static void install();
    static bool raised();
};

} // namespace vst3tool
