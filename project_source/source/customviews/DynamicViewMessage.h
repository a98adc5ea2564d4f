#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a core sends, through its proxy of a dynamic view, to change that view's content: the
// entries of a dynamic option menu or the text of a dynamic label. Plain data, no toolkit types, so
// a processing core can build it.
struct DynamicViewMessage
{
    enum Kind : uint32_t
    {
        kFillMenu = 0,    // rebuild a menu from `strings`, `entryCount` entries long
        kSetLabelText = 1 // show `text` in a label
    };

    uint32_t messageKind = kFillMenu; // other kinds are ignored by both views
    std::string text;                 // the label text (kSetLabelText)
    std::vector<std::string> strings; // the menu entry titles in entry order (kFillMenu)
    uint32_t entryCount = 0;          // menu entries to build; may exceed strings.size()
};
