#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace VSTGUI
{

/** Standard base64 (A–Z a–z 0–9 + /, "=" padding) to bytes. */
class Base64Decoder
{
public:
    /** Decodes `text`, which must consist of whole four-character groups of the alphabet, with "="
        padding only at the very end. Anything else (a stray character, a truncated group, data after
        padding) gives nothing. */
    static std::optional<std::vector<std::uint8_t>> decode(std::string_view text);
};

} // namespace VSTGUI
