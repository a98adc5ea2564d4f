/*
 * Reads and writes the settings file as a 20-byte header followed by the plug-in's state bytes.
 * encode and decode are pure conversions between the two forms. load classifies the file as
 * missing, good or damaged and leaves the response to the caller; a file it cannot read is thrown
 * as StandaloneError. save writes through a temporary file renamed into place, and setAside moves
 * a damaged file to the first free .damaged name.
 */
#include "StateStore.h"

#include "StandaloneError.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace marrowtone
{

namespace
{

constexpr std::array<char, 8> kMagic{'M', 'T', '3', 'S', 'T', 'A', 'T', 'E'};
constexpr std::uint32_t kVersion = 1;
// Magic 8 + version 4 + length 4 + checksum 4 = 20 bytes; decode reads the three numbers at
// offsets 8, 12 and 16.
constexpr std::size_t kHeaderSize = 8 + 4 + 4 + 4;
// No plug-in state of ours comes near this; anything longer is not one of our files.
constexpr std::uint32_t kMaxPayload = 1u << 20;

// Table-driven CRC-32 over the payload only; the table is built once, on the first call.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size)
{
    static const auto table = []
    {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i)
        {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Lowest byte first: 0x12345678 is written as 78 56 34 12, and get32 reassembles it in the same
// order.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t get32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::string quoted(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

} // namespace

std::filesystem::path StateStore::defaultPath()
{
    std::filesystem::path base;
    // XDG_CONFIG_HOME counts only when it is absolute; a relative or empty value falls back to
    // HOME. Example: HOME=/home/u gives /home/u/.config/marrowtone/state.mt3.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/')
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        base = std::filesystem::path(home) / ".config";
    else
        throw StandaloneError(
            "neither XDG_CONFIG_HOME nor HOME is set; choose a settings file with --state FILE");
    return base / "marrowtone" / "state.mt3";
}

StateStore::StateStore(std::filesystem::path path) : m_path(std::move(path)) {}

std::vector<std::uint8_t> StateStore::encode(const std::vector<std::uint8_t>& payload)
{
    std::vector<std::uint8_t> out(kMagic.begin(), kMagic.end());
    put32(out, kVersion);
    // Length and checksum describe the payload only, not the header.
    put32(out, static_cast<std::uint32_t>(payload.size()));
    put32(out, crc32(payload.data(), payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::optional<std::vector<std::uint8_t>> StateStore::decode(const std::vector<std::uint8_t>& bytes,
                                                            std::string& problem)
{
    // A file too short for a header or with other first bytes is reported as foreign, and still
    // ends as Damaged.
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic.data(), kMagic.size()) != 0)
    {
        problem = "it is not a MarrowtoneThree settings file";
        return std::nullopt;
    }
    const std::uint32_t version = get32(bytes.data() + 8);
    const std::uint32_t length = get32(bytes.data() + 12);
    const std::uint32_t crc = get32(bytes.data() + 16);
    if (version != kVersion)
    {
        problem = "it has format version " + std::to_string(version) + ", this program reads version " +
                  std::to_string(kVersion);
        return std::nullopt;
    }
    // bytes.size() is at least kHeaderSize here, so the subtraction cannot wrap. Example: a
    // 30-byte file whose length field says 12 holds 10 payload bytes and is refused.
    if (length > kMaxPayload || bytes.size() - kHeaderSize != length)
    {
        problem = "it is cut short or has bytes too many";
        return std::nullopt;
    }
    std::vector<std::uint8_t> payload(bytes.begin() + kHeaderSize, bytes.end());
    if (crc32(payload.data(), payload.size()) != crc)
    {
        problem = "its checksum does not match";
        return std::nullopt;
    }
    return payload;
}

StateStore::Loaded StateStore::load() const
{
    Loaded result;
    std::error_code ec;
    const auto status = std::filesystem::status(m_path, ec);
    // Tested before ec, so a missing file means a first run, not a read error.
    if (status.type() == std::filesystem::file_type::not_found)
        return result;
    if (ec)
        throw StandaloneError("cannot read the settings file " + quoted(m_path) + ": " + ec.message());
    if (status.type() != std::filesystem::file_type::regular)
        throw StandaloneError("cannot read the settings file " + quoted(m_path) + ": it is not a file");

    std::ifstream in(m_path, std::ios::binary);
    if (!in)
        throw StandaloneError("cannot read the settings file " + quoted(m_path) + ": " +
                              std::strerror(errno));
    std::vector<std::uint8_t> bytes;
    char buffer[4096];
    // Reads in 4 KiB chunks. The last partial read fails the stream, but gcount still holds its
    // bytes, which the second condition keeps. Reading stops past header plus kMaxPayload, and
    // decode then refuses the file by its length.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    {
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (bytes.size() > kHeaderSize + kMaxPayload)
            break;
    }
    // Only bad() is a read error; the eof and fail bits that end a normal read are not.
    if (in.bad())
        throw StandaloneError("cannot read the settings file " + quoted(m_path));

    // A decode failure is not thrown: its reason goes into result.problem for the caller's
    // message.
    if (auto payload = decode(bytes, result.problem))
    {
        result.kind = Loaded::Kind::Good;
        result.payload = std::move(*payload);
    }
    else
        result.kind = Loaded::Kind::Damaged;
    return result;
}

std::filesystem::path StateStore::setAside() const
{
    // Tries FILE.damaged, then FILE.damaged-2, up to FILE.damaged-999.
    for (int n = 1; n < 1000; ++n)
    {
        std::filesystem::path target = m_path;
        target += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
        // link() + unlink() instead of rename(): link fails when the name is taken, so no
        // earlier damaged file is ever replaced, even by a second program racing this one.
        if (::link(m_path.c_str(), target.c_str()) == 0)
        {
            ::unlink(m_path.c_str());
            return target;
        }
        // EEXIST moves on to the next name; any other error stops at once.
        if (errno != EEXIST)
            throw StandaloneError("cannot keep the damaged settings file " + quoted(m_path) + " aside as " +
                                  quoted(target) + ": " + std::strerror(errno));
    }
    throw StandaloneError("too many damaged settings files beside " + quoted(m_path));
}

void StateStore::save(const std::vector<std::uint8_t>& payload) const
{
    const auto fail = [&](const std::string& what)
    { return StandaloneError("cannot save the settings to " + quoted(m_path) + ": " + what); };

    std::error_code ec;
    if (m_path.has_parent_path())
    {
        std::filesystem::create_directories(m_path.parent_path(), ec);
        if (ec)
            throw fail(ec.message());
    }
    std::filesystem::path temporary = m_path;
    // The process id keeps two programs saving the same file from sharing a temporary, and the
    // temporary sits beside the target, so the rename stays within one folder.
    temporary += ".tmp-" + std::to_string(::getpid());

    const auto bytes = encode(payload);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw fail(std::strerror(errno));
    std::size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A write interrupted by a signal, such as a caught Ctrl+C, is retried. A short write
        // continues from where it stopped.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            throw fail(std::strerror(error));
        }
        written += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    // errno is kept right after fsync because close may change it, so a failed fsync reports its
    // own error even when close succeeds.
    const int syncError = errno;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed)
    {
        const int error = synced ? errno : syncError;
        ::unlink(temporary.c_str());
        throw fail(std::strerror(error));
    }
    // rename replaces the old file in one step, so a reader sees either the old file or the whole
    // new one.
    if (::rename(temporary.c_str(), m_path.c_str()) != 0)
    {
        const int error = errno;
        ::unlink(temporary.c_str());
        throw fail(std::strerror(error));
    }
}

} // namespace marrowtone
