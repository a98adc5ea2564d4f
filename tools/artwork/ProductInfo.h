#pragma once

#include "PluginCore.h"

namespace artwork
{

// The texts the artwork shows, taken from the processing core's identity so the pictures never
// disagree with what the host lists.
struct ProductInfo
{
    static constexpr const char* name() { return PluginCore::getPluginName(); }
    static constexpr const char* vendor() { return PluginCore::getVendorName(); }
    static constexpr const char* webAddress() { return PluginCore::getVendorURL(); }
    static constexpr const char* version() { return MT_PRODUCT_VERSION; }
};

} // namespace artwork
