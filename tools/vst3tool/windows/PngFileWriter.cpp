/*
 * Builds a PNG of a window image in memory, then writes it through an exclusively created
 * temporary file that is moved onto the target. PngBytes puts the signature, the IHDR chunk, one
 * IDAT chunk of uncompressed deflate blocks and IEND in a row, each chunk with its CRC. The
 * constructor reserves the temporary file. commit() writes the bytes, closes the file and moves it
 * onto the target, and it can succeed only once. A failure or the destructor closes and deletes
 * whatever temporary file is left.
 */
#include "PngFileWriter.h"

#include "ToolError.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace vst3tool
{

namespace
{

// A PNG file of 8-bit RGB rows whose image data is zlib's "stored" form: no compression library
// is needed, and every reader takes it. Pictures of editors are a few megabytes that way.
class PngBytes
{
public:
    // Takes bits 16 to 23, 8 to 15 and 0 to 7 of each pixel as R, G and B; bits 24 to 31 are not
    // used.
    explicit PngBytes(const vst3host::WindowImage& image)
    {
        // The fixed eight-byte signature that every PNG file starts with.
        static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        m_bytes.assign(std::begin(signature), std::end(signature));

        std::vector<unsigned char> header;
        putBig(header, static_cast<std::uint32_t>(image.width));
        putBig(header, static_cast<std::uint32_t>(image.height));
        header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter, no interlace
        chunk("IHDR", header);

        std::vector<unsigned char> raw;
        // Each row is one filter byte plus 3 bytes per pixel; 800 × 600 gives 600 × 2401 =
        // 1,440,600 bytes.
        raw.reserve(static_cast<std::size_t>(image.height) * (1 + 3 * static_cast<std::size_t>(image.width)));
        for (int y = 0; y < image.height; ++y)
        {
            raw.push_back(0); // filter: none
            for (int x = 0; x < image.width; ++x)
            {
                const std::uint32_t pixel = image.at(x, y);
                raw.insert(raw.end(),
                           {static_cast<unsigned char>(pixel >> 16), static_cast<unsigned char>(pixel >> 8),
                            static_cast<unsigned char>(pixel)});
            }
        }
        // The whole zlib stream goes into one IDAT chunk.
        chunk("IDAT", zlibStored(raw));
        chunk("IEND", {});
    }

    const std::vector<unsigned char>& bytes() const { return m_bytes; }

private:
    // PNG stores its numbers high byte first.
    static void putBig(std::vector<unsigned char>& out, std::uint32_t value)
    {
        out.insert(out.end(),
                   {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                    static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)});
    }

    // The CRC-32 that PNG uses. The table is built once, on the first call. value is the running
    // register: the caller starts it at 0xffffffff and inverts the result.
    static std::uint32_t crc(const unsigned char* data, std::size_t size, std::uint32_t value)
    {
        static const std::array<std::uint32_t, 256> table = []
        {
            std::array<std::uint32_t, 256> t{};
            for (std::uint32_t n = 0; n < 256; ++n)
            {
                std::uint32_t c = n;
                for (int k = 0; k < 8; ++k)
                    c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
                t[n] = c;
            }
            return t;
        }();
        for (std::size_t i = 0; i < size; ++i)
            value = table[(value ^ data[i]) & 0xff] ^ (value >> 8);
        return value;
    }

    static std::vector<unsigned char> zlibStored(const std::vector<unsigned char>& raw)
    {
        // zlib's two-byte stream header, followed by stored deflate blocks.
        std::vector<unsigned char> out{0x78, 0x01};
        std::size_t offset = 0;
        // do-while, so an empty input still gets one final empty block.
        do
        {
            // A stored block's length field is 16 bits, so 1,440,600 bytes become 21 blocks of
            // 65535 and one of 64,365.
            const std::size_t length = std::min<std::size_t>(raw.size() - offset, 65535);
            const bool last = offset + length == raw.size();
            // The first byte of each block: bit 0 marks the final block, and the zero type bits
            // mean stored.
            out.push_back(last ? 1 : 0);
            // LEN, then NLEN, its one's complement, both low byte first as deflate requires.
            out.insert(out.end(),
                       {static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
                        static_cast<unsigned char>(~length), static_cast<unsigned char>(~length >> 8)});
            out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                       raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
            offset += length;
        } while (offset < raw.size());
        // The Adler-32 checksum of the uncompressed bytes, which ends the zlib stream high byte
        // first; the modulo on each step keeps a and b from overflowing.
        std::uint32_t a = 1;
        std::uint32_t b = 0;
        for (const unsigned char byte : raw)
        {
            a = (a + byte) % 65521;
            b = (b + a) % 65521;
        }
        putBig(out, (b << 16) | a);
        return out;
    }

    // The length covers only the data; the CRC covers the type and the data.
    void chunk(const char* type, const std::vector<unsigned char>& data)
    {
        putBig(m_bytes, static_cast<std::uint32_t>(data.size()));
        const std::size_t typeAt = m_bytes.size();
        m_bytes.insert(m_bytes.end(), type, type + 4);
        m_bytes.insert(m_bytes.end(), data.begin(), data.end());
        putBig(m_bytes, crc(m_bytes.data() + typeAt, m_bytes.size() - typeAt, 0xffffffffu) ^ 0xffffffffu);
    }

    std::vector<unsigned char> m_bytes;
};

// Copies the C library's message for the error number into a string.
std::string errorText(int error)
{
    return std::strerror(error);
}

} // namespace

// Creates the temporary name as "." + filename + ".tmp-" + process id + "-" + attempt, for example
// out/.shot.png.tmp-4120-0. _O_EXCL makes the open fail if the name exists, which moves on to the
// next attempt; any other error stops at once.
PngFileWriter::PngFileWriter(const std::filesystem::path& target) : m_target(target)
{
    std::error_code ec;
    if (std::filesystem::is_directory(target, ec))
        throw ToolError("cannot write '" + target.string() + "': it is a folder");
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt)
    {
        m_temporary = folder / ("." + target.filename().string() + ".tmp-" +
                                std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt));
        m_fd = _wopen(m_temporary.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (m_fd < 0 && errno != EEXIST)
            break;
    }
    if (m_fd < 0)
    {
        // errno is read before anything else can change it. The path is cleared so that discard()
        // never deletes a file this writer did not create.
        const std::string reason = errorText(errno);
        m_temporary.clear();
        throw ToolError("cannot write '" + target.string() + "': " + reason);
    }
}

PngFileWriter::~PngFileWriter()
{
    discard();
}

void PngFileWriter::commit(const vst3host::WindowImage& image)
{
    // m_fd is negative after a successful commit() or after discard(), so a second commit is
    // refused.
    if (m_fd < 0)
        throw ToolError("cannot write '" + m_target.string() + "': already written");
    // The pixel count must match width × height exactly, since PngBytes reads every position.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        throw ToolError("cannot write '" + m_target.string() + "': the picture is empty");
    const PngBytes png(image);
    const unsigned char* data = png.bytes().data();
    std::size_t left = png.bytes().size();
    while (left > 0)
    {
        // Writes at most 1 MiB per call and loops, so a partial write just continues from where it
        // stopped.
        const int written = _write(m_fd, data, static_cast<unsigned>(std::min<std::size_t>(left, 1u << 20)));
        if (written <= 0)
        {
            const std::string reason = errorText(errno);
            discard();
            throw ToolError("cannot write '" + m_target.string() + "': " + reason);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The handle is closed before the move, and m_fd is reset so discard() does not close it a
    // second time.
    const bool closed = _close(m_fd) == 0;
    m_fd = -1;
    // MOVEFILE_REPLACE_EXISTING overwrites an existing target, and MOVEFILE_COPY_ALLOWED lets the
    // move copy the file when the target is on another volume.
    if (!closed || !MoveFileExW(m_temporary.c_str(), m_target.c_str(),
                                MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED))
    {
        discard();
        throw ToolError("cannot write '" + m_target.string() + "': error " + std::to_string(GetLastError()));
    }
    // The temporary path is gone after the move; clearing it keeps the destructor's discard() from
    // deleting anything.
    m_temporary.clear();
}

// Closes and deletes whatever is left; calling it again does nothing.
void PngFileWriter::discard() noexcept
{
    if (m_fd >= 0)
    {
        _close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.empty())
    {
        DeleteFileW(m_temporary.c_str());
        m_temporary.clear();
    }
}

} // namespace vst3tool
