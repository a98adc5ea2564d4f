#pragma once

#include "WindowImage.h"

#include <filesystem>

namespace vst3tool
{

/** Writes a picture as a PNG file without ever leaving a half-written file behind.

    The constructor makes an empty temporary file beside the target at once, so an unwritable
    target fails before any work is done; commit() encodes the picture into it (cairo) and renames
    it onto the target. Destroying the writer before commit() removes the temporary file. Throws
    ToolError (one line) on any failure. */
class PngFileWriter
{
public:
    explicit PngFileWriter(const std::filesystem::path& target);
    ~PngFileWriter();

    PngFileWriter(const PngFileWriter&) = delete;
    PngFileWriter& operator=(const PngFileWriter&) = delete;

    void commit(const vst3host::WindowImage& image);

private:
    void discard() noexcept;

    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    int m_fd = -1;
};

} // namespace vst3tool
