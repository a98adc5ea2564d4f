/*
 * Encodes the bytes three at a time into four characters of the 64-letter alphabet and pads the
 * last group with "=". It then either prefixes the indent to one line or wraps the text into
 * lines, each starting with a newline and the indent.
 */
#include "Base64.h"

#include <cstdint>

namespace artwork
{

std::string base64Encode(std::string_view bytes, std::size_t lineLength, std::string_view indent)
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string plain;
    // Each group of three bytes, rounded up, gives four characters, so 4 bytes become 8.
    plain.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3)
    {
        // left is 1 or 2 only in the final, short group.
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (left > 1)
            group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (left > 2)
            group |= static_cast<unsigned char>(bytes[i + 2]);
        // A single byte 'M' (0x4D) gives the group 0x4D0000, indexes 19 and 16, and so "TQ==".
        plain += alphabet[(group >> 18) & 63];
        plain += alphabet[(group >> 12) & 63];
        plain += left > 1 ? alphabet[(group >> 6) & 63] : '=';
        plain += left > 2 ? alphabet[group & 63] : '=';
    }
    // With no wrapping, the indent is prefixed and no newline is added.
    if (lineLength == 0)
        return std::string(indent) + plain;

    std::string wrapped;
    wrapped.reserve(plain.size() + plain.size() / lineLength * (indent.size() + 1) + indent.size() + 1);
    // Every line, the first included, starts with a newline, and the last line may be shorter.
    for (std::size_t i = 0; i < plain.size(); i += lineLength)
    {
        wrapped += '\n';
        wrapped += indent;
        wrapped.append(plain, i, lineLength);
    }
    return wrapped;
}

} // namespace artwork
