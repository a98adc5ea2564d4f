/*
 * Answers whether a folder can be written to by asking _waccess for write permission.
 */
#include "WritableFolder.h"

#include <io.h>

namespace vst3tool
{

bool WritableFolder::test(const std::filesystem::path& folder)
{
    constexpr int kWrite = 2;
    return ::_waccess(folder.c_str(), kWrite) == 0;
}

} // namespace vst3tool
