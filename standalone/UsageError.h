#pragma once

#include <stdexcept>
#include <string>

namespace marrowtone
{

/** A command line the program cannot understand (exit code 2). */
class UsageError : public std::runtime_error
{
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace marrowtone
