#pragma once

#include <cstdint>
#include <string>

namespace marrowtone
{

/** The real-time check of the audio callback (--check-realtime): the validator's call monitor
    watches the audio thread from begin() to end() of every period and catches memory allocation
    and release, blocking locks, sleeps and I/O. It works only in a program that links the
    monitor's interposer (marrowtone-rtcheck); available() says so. */
class RealtimeWatch
{
public:
    static bool available();
    /** Audio thread: around one period. */
    static void begin();
    static void end();
    /** After the audio stopped: one line, "N periods watched: no ..." or the calls caught. */
    static std::string report(bool& clean);
};

} // namespace marrowtone
