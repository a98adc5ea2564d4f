#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vst3tool
{

/** A plug-in component's state as a file: exactly the bytes its getState wrote. */
class StateFile
{
public:
    /** The file's bytes; throws ToolError when it cannot be read. */
    static std::vector<std::uint8_t> read(const std::filesystem::path& path);

    /** Writes the bytes, replacing the file; throws ToolError when it cannot be written. */
    static void write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
};

} // namespace vst3tool
