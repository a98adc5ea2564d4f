#pragma once

namespace marrowtone
{

/** Turns SIGINT (Ctrl+C), SIGTERM and SIGHUP into a flag the main loop checks, so the program
    saves its settings and closes the plug-in and the client before it exits. */
class SignalFlag
{
public:
    static void install();
    static bool raised();
};

} // namespace marrowtone
