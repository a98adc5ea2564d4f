#pragma once

#include <cstddef>
#include <cstdint>

namespace VSTGUI
{

/** Bounds that a GUI description must stay inside. A description is outside input: these limits keep
    a hostile or broken one from exhausting the stack, the heap or the time of the process that reads
    it. A view that would exceed a limit is skipped (with everything below it); a bitmap that exceeds
    one has no image. */
struct UIDescriptionLimits
{
    /** Depth of nested view elements in one build, template references included. The product's own
        description nests five levels; the recursive builder uses a few hundred bytes of stack per
        level. */
    static constexpr int maxViewDepth = 64;
    /** Views made by one template request (all template references included), so that templates
        that multiply each other cannot grow a tree exponentially. */
    static constexpr std::size_t maxViewsPerBuild = 20000;
    /** Page builds of view switch containers nested inside each other (a page whose switch container
        shows a page whose switch container ...). */
    static constexpr int maxSwitchPageNesting = 8;
    /** Pixels of one decoded bitmap (64 MiB at four bytes a pixel); the product's largest picture has
        about 0.6 million. */
    static constexpr std::uint64_t maxBitmapPixels = 16u * 1024u * 1024u;
    /** Width or height of one bitmap in pixels (cairo's own image limit is 32767). */
    static constexpr std::uint32_t maxBitmapSide = 32767;
    /** Magnitude of any coordinate or size read from a description. */
    static constexpr double maxCoordinate = 1.0e6;
    /** Entries of a string list (segment names, page templates). */
    static constexpr std::size_t maxStringListEntries = 256;
    /** Nesting of parentheses and tag references inside one control-tag expression. */
    static constexpr int maxExpressionDepth = 32;
    /** LEDs of a meter, frames of a film strip and similar counts. */
    static constexpr std::int32_t maxCount = 65536;
};

} // namespace VSTGUI
