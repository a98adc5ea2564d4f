#pragma once

#include <string>

namespace testsupport
{

/** A command line run through /bin/sh, as a user would type it: its standard output (and whatever
    the command line redirects there) and its exit status. */
class ShellCommand
{
public:
    struct Result
    {
        std::string output;
        /** The exit code; 128 + the signal when a signal ended it; -1 when it could not run. */
        int exitStatus = -1;
    };

    static Result run(const std::string& commandLine);

    /** `text` quoted for the shell: in single quotes, with any single quote inside escaped. */
    static std::string quote(const std::string& text);
};

} // namespace testsupport
