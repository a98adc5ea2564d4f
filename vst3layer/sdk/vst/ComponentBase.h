#pragma once

#include "pluginterfaces/base/IPluginBase.h"
#include "pluginterfaces/base/SmartPointer.h"
#include "pluginterfaces/vst/IConnectionPoint.h"
#include "pluginterfaces/vst/IHostApplication.h"
#include "sdk/base/FObject.h"

namespace Steinberg
{
namespace Vst
{

// Common base of the controller and the single-component effect: keeps the host context
// and the connected peer, and exchanges text messages with the peer.
class ComponentBase : public FObject, public IPluginBase, public IConnectionPoint
{
public:
    ComponentBase();
    ~ComponentBase() override;

    // IPluginBase
    // kResultFalse when already initialized (nothing changes); else keeps the context.
    tresult PLUGIN_API initialize(FUnknown* context) override;
    // Drops the context and disconnects from the peer; safe to call repeatedly.
    tresult PLUGIN_API terminate() override;

    // IConnectionPoint
    tresult PLUGIN_API connect(IConnectionPoint* other) override;
    tresult PLUGIN_API disconnect(IConnectionPoint* other) override;
    // Text messages ("TextMessage" with a "Text" attribute) go to receiveText.
    tresult PLUGIN_API notify(IMessage* message) override;

    FUnknown* getHostContext() const { return hostContext; }
    IConnectionPoint* getPeer() const { return peerConnection; }

    // A new message from the host (one reference for the caller), or null.
    IMessage* allocateMessage() const;
    // Sends to the peer; kResultFalse without a peer or message.
    tresult sendMessage(IMessage* message) const;
    // Sends "TextMessage" with the text (UTF-8) as attribute "Text", cut to 255 units.
    tresult sendTextMessage(const char8* text) const;
    // Receives a text message's text as UTF-8. Does nothing by default.
    virtual tresult receiveText(const char8* text);

    tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;
    REFCOUNT_METHODS(FObject)
    OBJ_METHODS(ComponentBase, FObject)

protected:
    IPtr<FUnknown> hostContext;
    IPtr<IConnectionPoint> peerConnection;
};

} // namespace Vst
} // namespace Steinberg
