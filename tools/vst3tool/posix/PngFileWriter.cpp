/*
 * Writes a PNG without leaving a partial file under the target name. The constructor creates a
 * hidden temporary next to the target. commit encodes the picture with cairo into it, closes it
 * and renames it over the target. discard runs on failure and in the destructor, and closes and
 * deletes whatever is still open. After a commit the descriptor is -1, so a second commit throws.
 */
#include "PngFileWriter.h"

#include "ToolError.h"

#include <cairo.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vst3tool
{

namespace
{

// cairo's write callback. It loops because write may take fewer bytes than given, retries after
// EINTR, and treats 0 or an error as failure.
cairo_status_t writeToFd(void* closure, const unsigned char* data, unsigned int length)
{
    const int fd = *static_cast<int*>(closure);
    while (length > 0)
    {
        const ssize_t written = write(fd, data, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return CAIRO_STATUS_WRITE_ERROR;
        data += written;
        length -= static_cast<unsigned int>(written);
    }
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

PngFileWriter::PngFileWriter(const std::filesystem::path& target) : m_target(target)
{
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec))
        throw ToolError("cannot write '" + target.string() + "': it is a folder");
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // The temporary sits in the target's folder, so the rename in commit stays within one file
    // system. For out.png the pattern is ./.out.png.tmp-XXXXXX, and mkstemp replaces the X's in
    // place.
    std::string pattern = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    m_fd = mkstemp(pattern.data());
    if (m_fd < 0)
        throw ToolError("cannot write '" + target.string() + "': " + std::strerror(errno));
    m_temporary = pattern;
    // umask can only be read by setting it, so it is set to 0 and put back at once. mkstemp
    // creates the file with mode 0600; fchmod widens it to what an ordinary create would give,
    // e.g. 0644 under umask 022.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(m_fd, 0666 & ~mask);
}

PngFileWriter::~PngFileWriter()
{
    discard();
}

void PngFileWriter::commit(const vst3host::WindowImage& image)
{
    if (m_fd < 0)
        throw ToolError("cannot write '" + m_target.string() + "': already written");
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, image.width);
    // The stride test makes sure cairo's row length equals the picture's tightly packed rows of
    // `width` 32-bit words.
    if (image.width <= 0 || image.height <= 0 || stride != image.width * 4)
        throw ToolError("cannot write '" + m_target.string() + "': the picture is empty");
    // cairo only reads the pixels; RGB24 is one native 32-bit word per pixel, as the picture has.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data())), CAIRO_FORMAT_RGB24,
        image.width, image.height, stride);
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, writeToFd, &m_fd);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
    {
        const std::string reason = cairo_status_to_string(status);
        discard();
        throw ToolError("cannot write '" + m_target.string() + "': " + reason);
    }
    // close can report a deferred write error, so its result decides success. m_fd is cleared
    // before discard so the descriptor is not closed twice.
    if (close(m_fd) != 0)
    {
        m_fd = -1;
        const std::string reason = std::strerror(errno);
        discard();
        throw ToolError("cannot write '" + m_target.string() + "': " + reason);
    }
    m_fd = -1;
    if (std::rename(m_temporary.c_str(), m_target.c_str()) != 0)
    {
        const std::string reason = std::strerror(errno);
        discard();
        throw ToolError("cannot write '" + m_target.string() + "': " + reason);
    }
    // Clearing the name keeps the destructor's discard from deleting the committed file.
    m_temporary.clear();
}

void PngFileWriter::discard() noexcept
{
    if (m_fd >= 0)
    {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty())
    {
        std::remove(m_temporary.c_str());
        m_temporary.clear();
    }
}

} // namespace vst3tool
