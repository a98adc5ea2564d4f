/*
 * Decodes base64 through a 256-entry table built at compile time, which maps each alphabet
 * character to its six-bit value and every other byte to an invalid marker. decode sizes the
 * output for whole groups and converts every group but the last without looking for padding. It
 * then handles the last group, where '=' may stand in the third and fourth places, and trims one
 * byte for each '='.
 */
#include "vstgui/uidescription/Base64Decoder.h"

#include <array>

namespace VSTGUI
{
namespace
{

constexpr std::uint8_t invalid = 0xff;

constexpr std::array<std::uint8_t, 256> makeTable()
{
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table)
        entry = invalid;
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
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
    // Three bytes are reserved for every four characters, so eight characters reserve six bytes,
    // and the padding trims them at the end.
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3);
    std::uint8_t* out = bytes.data();
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    // Every group but the last is four characters of the alphabet ('=' is not in the table).
    const std::size_t groups = text.size() / 4;
    for (std::size_t group = 0; group + 1 < groups; ++group, in += 4, out += 3)
    {
        const std::uint32_t a = sextets[in[0]], b = sextets[in[1]], c = sextets[in[2]], d = sextets[in[3]];
        // Valid values are 0 to 63, so any set bit 6 or 7 rejects the group. This includes the
        // invalid marker 0xff, and with it any '=' before the last group.
        if (((a | b | c | d) & 0xc0) != 0)
            return std::nullopt;
        const std::uint32_t bits = (a << 18) | (b << 12) | (c << 6) | d;
        out[0] = static_cast<std::uint8_t>(bits >> 16);
        out[1] = static_cast<std::uint8_t>(bits >> 8);
        out[2] = static_cast<std::uint8_t>(bits);
    }
    // Empty text decodes to an empty byte vector.
    if (groups == 0)
        return bytes;
    // The last group may end in one or two '='.
    std::uint32_t bits = 0;
    int padding = 0;
    for (std::size_t i = 0; i < 4; ++i)
    {
        if (in[i] == '=')
        {
            // An '=' in the first or second place would leave less than one byte, so "QQ==" is
            // accepted and "Q===" is refused.
            if (i < 2)
                return std::nullopt;
            ++padding;
            // A padding character still shifts in six zero bits, so the group's 24 bits stay
            // aligned for the three writes below.
            bits <<= 6;
            continue;
        }
        // Only more '=' may follow an '=', so "QQ=Q" is refused.
        if (padding > 0)
            return std::nullopt;
        const std::uint8_t value = sextets[in[i]];
        if (value == invalid)
            return std::nullopt;
        bits = (bits << 6) | value;
    }
    out[0] = static_cast<std::uint8_t>(bits >> 16);
    out[1] = static_cast<std::uint8_t>(bits >> 8);
    out[2] = static_cast<std::uint8_t>(bits);
    // One '=' drops the last byte and two drop the last two, so "QUI=" yields two bytes.
    bytes.resize(bytes.size() - static_cast<std::size_t>(padding));
    return bytes;
}

} // namespace VSTGUI
