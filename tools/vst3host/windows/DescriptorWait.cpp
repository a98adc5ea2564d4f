/*
 * Watches no descriptor: the call only sleeps for a positive timeout and reports every descriptor
 * as neither ready nor closed.
 */
#include "DescriptorWait.h"

#include <thread>

namespace vst3host
{

std::vector<std::uint8_t> DescriptorWait::wait(std::span<const int> descriptors,
                                               std::chrono::milliseconds timeout)
{
    if (timeout.count() > 0)
        std::this_thread::sleep_for(timeout);
    return std::vector<std::uint8_t>(descriptors.size(), 0);
}

} // namespace vst3host
