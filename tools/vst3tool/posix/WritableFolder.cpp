/*
 * Asks access() for write permission on the folder, using the real user and group IDs.
 */
#include "WritableFolder.h"

#include <unistd.h>

namespace vst3tool
{

bool WritableFolder::test(const std::filesystem::path& folder)
{
    return ::access(folder.c_str(), W_OK) == 0;
}

} // namespace vst3tool
