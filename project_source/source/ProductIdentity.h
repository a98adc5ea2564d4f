#pragma once

// The product's name, maker and addresses: what hosts list and the editor's artwork shows. A header
// of its own, so the artwork generator depends on these texts and not on the processing code.
struct ProductIdentity
{
    static constexpr const char* name = "MarrowtoneThree";
    static constexpr const char* shortName = "Marrowtone0030";
    static constexpr const char* vendor = "Fernbrake";
    static constexpr const char* vendorUrl = "https://www.fernbrake.example";
    static constexpr const char* vendorEmail = "support@fernbrake.example";
};
