#pragma once

#include <stdexcept>
#include <string>

namespace marrowtone
{

/** A failure the program reports to the player as one line and ends with exit code 1. */
class StandaloneError : public std::runtime_error
{
public:
    explicit StandaloneError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace marrowtone
