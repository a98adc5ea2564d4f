#include "vstgui/uidescription/Base64Decoder.h"

#include <array>

namespace VSTGUI {
namespace {

constexpr std::uint8_t invalid = 0xff;

constexpr std::array<std::uint8_t, 256> makeTable()
{
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table)
        entry = invalid;
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::uint8_t>(i);
    return table;
}

constexpr auto sextets = makeTable();

} // namespace

std::optional<std::vector<std::uint8_t>> Base64Decoder::decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t group = 0; group < text.size(); group += 4)
    {
        const bool last = group + 4 == text.size();
        std::uint32_t bits = 0;
        int padding = 0;
        for (std::size_t i = 0; i < 4; ++i)
        {
            const char c = text[group + i];
            if (c == '=')
            {
                // Padding may only fill the last one or two places of the last group.
                if (!last || i < 2)
                    return std::nullopt;
                ++padding;
                bits <<= 6;
                continue;
            }
            if (padding > 0)
                return std::nullopt;
            const std::uint8_t value = sextets[static_cast<unsigned char>(c)];
            if (value == invalid)
                return std::nullopt;
            bits = (bits << 6) | value;
        }
        bytes.push_back(static_cast<std::uint8_t>(bits >> 16));
        if (padding < 2)
            bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
        if (padding < 1)
            bytes.push_back(static_cast<std::uint8_t>(bits));
    }
    return bytes;
}

} // namespace VSTGUI
