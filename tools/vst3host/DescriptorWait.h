#pragma once

#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

namespace vst3host
{

/** Waits for file descriptors to become readable, for the editor run loop.

    Linux (posix/DescriptorWait.cpp): poll(). Windows (windows/DescriptorWait.cpp): plug-ins there
    have no descriptors to hand a run loop, so the wait only sleeps and reports nothing. */
class DescriptorWait
{
public:
    static constexpr std::uint8_t kReady = 1;  ///< readable, or an error or hang-up to report
    static constexpr std::uint8_t kClosed = 2; ///< error, hang-up or not a descriptor: stop watching

    /** Waits until one of `descriptors` is ready or `timeout` has passed (zero: just looks) and
        returns a combination of kReady and kClosed for each descriptor, in order. */
    static std::vector<std::uint8_t> wait(std::span<const int> descriptors,
                                          std::chrono::milliseconds timeout);
};

} // namespace vst3host
