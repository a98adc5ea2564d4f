#pragma once

#include <filesystem>

namespace vst3tool
{

/** Whether this process may create files in a folder (POSIX: access(W_OK); Windows: _waccess). */
class WritableFolder
{
public:
    static bool test(const std::filesystem::path& folder);
};

} // namespace vst3tool
