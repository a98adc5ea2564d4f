#pragma once

#include "pluginkernel/ChannelLayout.h"

#include <cstdint>
#include <string>
#include <vector>

// How a core wants to be presented and driven. PluginBase holds one (PluginBase::description);
// the core fills it in its constructor, and host shells read it.
struct PluginDescription
{
    std::string pluginName = "Long Plugin Name";
    std::string shortPluginName = "ShortPIName";
    std::string vendorName = "Plugin Developer";
    uint32_t pluginType = 0;   // 0 effect, 1 instrument
    bool hasSidechain = false; // offer one side-chain input bus
    bool processFrames = true; // true: processFrame per sample frame; false: block processing
    uint32_t latencySamples = 0;
    double tailTimeMs = 0.0;
    bool infiniteTail = false;
    std::vector<ChannelLayout> channelLayouts;    // supported main-bus layouts
    std::vector<ChannelLayout> auxChannelLayouts; // supported side-chain layouts
    uint32_t vendorCode = 0;                      // four-character codes
    uint32_t pluginCode = 0;
    bool sampleAccurateAutomation = false;
    uint32_t sampleAccurateGranularity = 1; // deliver a queued value only every this many samples
    std::string classIdText;                // VST 3 class identifier in registry form

    // Identity strings for other plug-in formats; the VST 3 shell reads none of them.
    uint32_t aaxPluginCode = 0;
    std::string vst3BundleID;
    std::string auBundleID;
    std::string auBundleName;
    std::string aaxBundleID;
    std::string aaxManufacturerID;

    double sampleRate = 44100.0; // stored by the core's reset
    uint32_t bitDepth = 16;      // stored by the core's reset
};
