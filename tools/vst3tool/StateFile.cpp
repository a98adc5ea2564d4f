/*
 * Reads and writes a component state as raw bytes, and turns a folder path or any open, read or
 * write failure into a ToolError that names the path in UTF-8.
 */
#include "StateFile.h"

#include "ToolError.h"

#include "PathText.h"

#include <fstream>
#include <iterator>

namespace vst3tool
{

using vst3host::PathText;

std::vector<std::uint8_t> StateFile::read(const std::filesystem::path& path)
{
    std::error_code ec;
    // The error_code overload keeps a missing path from throwing here; the open below reports it.
    if (std::filesystem::is_directory(path, ec))
        throw ToolError("cannot read the state '" + PathText::toUtf8(path) + "': it is a folder");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ToolError("cannot read the state '" + PathText::toUtf8(path) + "'");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only bad() marks a read error; an empty file gives an empty vector.
    if (in.bad())
        throw ToolError("cannot read the state '" + PathText::toUtf8(path) + "'");
    return bytes;
}

void StateFile::write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a failed flush shows in the stream state tested next.
    out.close();
    if (!out)
        throw ToolError("cannot write the state '" + PathText::toUtf8(path) + "'");
}

} // namespace vst3tool
