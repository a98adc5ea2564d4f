#pragma once

#include "ProductIdentity.h"

namespace artwork
{

// The texts the artwork shows, taken from the product's identity (which the processing core reports
// to hosts) so the pictures never disagree with what the host lists.
struct ProductInfo
{
    static constexpr const char* name() { return ProductIdentity::name; }
    static constexpr const char* vendor() { return ProductIdentity::vendor; }
    static constexpr const char* webAddress() { return ProductIdentity::vendorUrl; }
    static constexpr const char* version() { return MT_PRODUCT_VERSION; }
};

} // namespace artwork
