/*
 * Runs a command line through popen, collects everything it prints, and turns the wait status into
 * a single exit number; quote wraps text so that the shell reads it as one literal word.
 */
#include "ShellCommand.h"

#include <cstdio>
#include <sys/wait.h>

namespace testsupport
{

ShellCommand::Result ShellCommand::run(const std::string& commandLine)
{
    Result result;
    FILE* pipe = popen(commandLine.c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[512];
    // fgets reads at most 511 characters at a time, and the pieces are appended one after another,
    // so longer lines still arrive whole.
    while (fgets(buffer, sizeof(buffer), pipe) != nullptr)
        result.output += buffer;
    const int status = pclose(pipe);
    if (status == -1)
        result.exitStatus = -1;
    else if (WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.exitStatus = 128 + WTERMSIG(status);
    return result;
}

std::string ShellCommand::quote(const std::string& text)
{
    // For example, it's becomes 'it'\''s': the quoting is closed, an escaped quote is added, and
    // the quoting is opened again.
    std::string quoted = "'";
    for (const char c : text)
    {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

} // namespace testsupport
