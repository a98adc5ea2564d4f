#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vst3host
{

/** A saved plug-in state, as a host keeps it in a session: the component's bytes, and the
    controller's when it gave any. */
struct PluginState
{
    std::vector<std::uint8_t> component;
    std::optional<std::vector<std::uint8_t>> controller;

    friend bool operator==(const PluginState&, const PluginState&) = default;
};

} // namespace vst3host
