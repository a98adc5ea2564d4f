#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vst3validate
{

/** Watches one thread for calls that have no place on an audio thread: memory allocation and
    release, locks that can block, sleeps, waits and file or socket I/O.

    The watching itself lives in RealtimeInterposer.cpp, which the program links in: it replaces
    the allocator (or, under a sanitizer, hooks the sanitizer's allocator) and the common blocking
    calls in this process, and reports each call made on the watched thread here. Without it,
    available() is false. Nothing here allocates while watching. */
class RealtimeMonitor
{
public:
    struct Call
    {
        std::string name;
        std::uint64_t count = 0;
        std::int64_t firstBlock = -1; ///< the block number set when it first happened
    };

    static bool available();
    /** How calls are caught, for the report. */
    static std::string method();
    /** Why nothing is caught when the interposer is not in place (one line, per platform). */
    static std::string absence();

    /** Starts or stops watching the calling thread. */
    static void watch(bool on);
    /** Tags the calls that follow (a block number). */
    static void setBlock(std::int64_t block);
    /** Every call seen since reset(); call while not watching. */
    static std::vector<Call> calls();
    static void reset();
};

} // namespace vst3validate

// The interposer's side (C linkage, no allocation).
extern "C"
{
    /** Whether the calling thread is watched. */
    int vst3validate_rt_watching(void);
    /** Counts one call of `name` (a string literal) on the watched thread. */
    void vst3validate_rt_note(const char* name);
    /** Called once by the interposer when it is in place. */
    void vst3validate_rt_available(int sanitizerHooks);
}
