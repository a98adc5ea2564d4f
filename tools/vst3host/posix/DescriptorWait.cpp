/*
 * Waits with poll for any of the given descriptors to become readable and returns one flag byte
 * per descriptor, in the same order.
 */
#include "DescriptorWait.h"

#include <poll.h>

namespace vst3host
{

std::vector<std::uint8_t> DescriptorWait::wait(std::span<const int> descriptors,
                                               std::chrono::milliseconds timeout)
{
    std::vector<pollfd> fds;
    fds.reserve(descriptors.size());
    for (int fd : descriptors)
        fds.push_back({fd, POLLIN, 0});
    std::vector<std::uint8_t> states(descriptors.size(), 0);
    // A timeout or a poll error leaves every entry zero.
    if (poll(fds.data(), fds.size(), static_cast<int>(timeout.count())) <= 0)
        return states;
    for (std::size_t i = 0; i < fds.size(); ++i)
    {
        const short events = fds[i].revents;
        // Any returned event, even an error or a hangup, marks the descriptor ready; error, hangup
        // and invalid descriptor also mark it closed.
        if (events != 0)
            states[i] |= kReady;
        if ((events & (POLLERR | POLLHUP | POLLNVAL)) != 0)
            states[i] |= kClosed;
    }
    return states;
}

} // namespace vst3host
