#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace marrowtone
{

/** The player's settings on disk: the plug-in component's state bytes (what its getState wrote)
    in a small envelope that tells a damaged file from a good one: the eight bytes "MT3STATE", a
    format version, the payload's length and its CRC-32 (32-bit little-endian each), the payload.

    Writing goes to a temporary file in the same folder, flushed to disk, then renamed over the
    file, so a crash or a full disk never leaves half a file behind. A damaged file is set aside
    under a new name (FILE.damaged, FILE.damaged-2, ...) and never overwritten. */
class StateStore
{
public:
    /** $XDG_CONFIG_HOME/marrowtone/state.mt3, or ~/.config/marrowtone/state.mt3. */
    static std::filesystem::path defaultPath();

    explicit StateStore(std::filesystem::path path);

    const std::filesystem::path& path() const { return m_path; }

    struct Loaded
    {
        enum class Kind
        {
            Missing,
            Good,
            Damaged
        };
        Kind kind = Kind::Missing;
        std::vector<std::uint8_t> payload; ///< Good
        std::string problem;               ///< Damaged: what is wrong, for the message
    };

    /** Reads the file. Throws StandaloneError when it exists but cannot be read (a folder, no
        permission): that is the player's to fix, not a reason to start over. */
    Loaded load() const;

    /** Moves the file aside under a name not yet taken; returns that name. Throws
        StandaloneError when it cannot. */
    std::filesystem::path setAside() const;

    /** Writes the payload (temporary file, then rename). Throws StandaloneError. */
    void save(const std::vector<std::uint8_t>& payload) const;

    /** The file's bytes for a payload, and the payload of a file's bytes (nothing when damaged,
        with the reason in `problem`). */
    static std::vector<std::uint8_t> encode(const std::vector<std::uint8_t>& payload);
    static std::optional<std::vector<std::uint8_t>> decode(const std::vector<std::uint8_t>& bytes,
                                                           std::string& problem);

private:
    std::filesystem::path m_path;
};

} // namespace marrowtone
