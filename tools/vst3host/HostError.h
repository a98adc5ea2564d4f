#pragma once

#include <stdexcept>
#include <string>

namespace vst3host
{

/** Thrown when a bundle cannot be loaded or a plug-in cannot be brought into a usable state.
    The message is one line, meant to be shown to a user as it is. Never thrown through an
    interface method that a plug-in calls. */
class HostError : public std::runtime_error
{
public:
    explicit HostError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace vst3host
