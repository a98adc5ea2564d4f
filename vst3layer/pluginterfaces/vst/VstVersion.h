#pragma once

namespace Steinberg
{
namespace Vst
{

// Interface version this layer is binary compatible with.
inline constexpr const char* kVstVersionString = "VST 3.7.2";

} // namespace Vst
} // namespace Steinberg
