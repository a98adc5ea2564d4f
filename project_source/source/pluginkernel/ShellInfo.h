#pragma once

// What the host shell tells a core once after construction (PluginBase::initializeCore).
struct ShellInfo
{
    const char* folderPath = nullptr; // zero-terminated folder that holds the plug-in's bundle
};
