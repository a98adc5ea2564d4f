#pragma once

#include <string>
#include <vector>

namespace vst3tool
{

/** The program's arguments (without its name) in UTF-8.

    Linux (posix/ProgramArguments.cpp): argv as it is. Windows (windows/ProgramArguments.cpp): the
    command line as the system keeps it, in UTF-16, split by CommandLineToArgvW and converted
    to UTF-8, so paths with any characters arrive intact (argv would hold them in the ANSI code
    page). */
class ProgramArguments
{
public:
    static std::vector<std::string> utf8(int argc, char** argv);
};

} // namespace vst3tool
