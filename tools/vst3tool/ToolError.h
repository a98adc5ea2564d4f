#pragma once

#include <stdexcept>
#include <string>

namespace vst3tool
{

/** A failure the tool reports as one line on stderr before it exits with `exitCode`. */
class ToolError : public std::runtime_error
{
public:
    static constexpr int kUsage = 2;
    static constexpr int kFailure = 1;

    explicit ToolError(const std::string& message, int exitCode = kFailure)
        : std::runtime_error(message), m_exitCode(exitCode)
    {
    }

    int exitCode() const { return m_exitCode; }

private:
    int m_exitCode;
};

} // namespace vst3tool
