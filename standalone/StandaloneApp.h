#pragma once

#include "ProgramOptions.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace marrowtone
{

/** The program: the plug-in played through JACK, with its editor in a window of its own.

    Start: load the bundle and the settings (a damaged file is kept aside, the plug-in starts from
    its defaults), open the client, set the plug-in up for the server's format, connect the
    ports, open the editor. Then the main loop serves the editor, carries out format changes
    the server asks for, hands MIDI-mapped changes to the controller, shows xruns and saves the
    settings every save interval while they changed. It ends when the window is closed, on
    Ctrl+C, or when the server goes away; the settings are saved then in every case. */
class StandaloneApp
{
public:
    StandaloneApp(ProgramOptions options, std::FILE* out, std::FILE* err);

    /** The exit code: 0 after a quit, 1 when the server went away or the real-time check found
        something. Throws StandaloneError for failures that stop it from starting. */
    int run();

private:
    void say(const char* format, ...) const;
    void warn(const char* format, ...) const;

    ProgramOptions m_options;
    std::FILE* m_out;
    std::FILE* m_err;
};

} // namespace marrowtone
