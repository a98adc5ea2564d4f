/*
 * Hands out zero-terminated copies of strings, carved from 64 KiB blocks that live as long as the
 * document.
 */
#include "vstgui/uidescription/XmlDocument.h"

#include <algorithm>
#include <cstring>

namespace VSTGUI
{

std::string_view XmlDocument::keep(std::string_view text)
{
    constexpr std::size_t kBlockSize = 64 * 1024;
    const std::size_t needed = text.size() + 1;
    // A string that does not fit starts a new block, so earlier copies never move. A 100 KiB
    // string gets a block of its own size plus one.
    if (blocks.empty() || blockSize - blockUsed < needed)
    {
        // Large strings get a block of their own; small ones share.
        blockSize = std::max(kBlockSize, needed);
        blocks.push_back(std::make_unique<char[]>(blockSize));
        blockUsed = 0;
    }
    char* copy = blocks.back().get() + blockUsed;
    if (!text.empty())
        std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    blockUsed += needed;
    return {copy, text.size()};
}

} // namespace VSTGUI
