#pragma once

struct HostMessage;

// The way a core reaches its host shell. Implemented by the shell; borrowed by the core
// (PluginBase::hostConnector).
class IPluginHostConnector
{
public:
    // Called by the core (audio or user-interface thread, as the core decides).
    virtual void sendToHost(HostMessage& message) = 0;

    virtual ~IPluginHostConnector() = default;
};
