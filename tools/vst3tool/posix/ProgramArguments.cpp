/*
 * Returns every argument after the program name with its bytes unchanged; an argc of 0 gives an
 * empty list.
 */
#include "ProgramArguments.h"

namespace vst3tool
{

std::vector<std::string> ProgramArguments::utf8(int argc, char** argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

} // namespace vst3tool
