#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vst3validate
{

/** How hard and what to check. */
struct ValidationOptions
{
    static constexpr int kMinStrictness = 1;
    static constexpr int kMaxStrictness = 10;
    static constexpr int kDefaultStrictness = 5;

    std::string bundle;
    int strictness = kDefaultStrictness;
    std::optional<std::uint64_t> seed; ///< random when absent; always printed
    std::string jsonPath;              ///< empty: no JSON report
    std::vector<std::string> groups;   ///< empty: every group
};

} // namespace vst3validate
