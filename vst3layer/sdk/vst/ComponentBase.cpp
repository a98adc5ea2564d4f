/*
 * Holds the host context from initialize and at most one peer from connect, and exchanges text
 * messages with that peer. Outgoing text is converted from UTF-8 to UTF-16, set as attribute
 * "Text" on a "TextMessage" message made through the host's IHostApplication, and sent to the
 * peer's notify. Incoming messages with that id are converted back to UTF-8 and passed to
 * receiveText. terminate undoes both initialize and connect.
 */
#include "sdk/vst/ComponentBase.h"

#include "sdk/base/String16.h"

#include <cstring>
#include <string>

namespace Steinberg
{
namespace Vst
{
namespace
{

constexpr const char8* kTextMessageId = "TextMessage";
constexpr const char8* kTextAttribute = "Text";

} // namespace

ComponentBase::ComponentBase() = default;

ComponentBase::~ComponentBase() = default;

tresult PLUGIN_API ComponentBase::queryInterface(const TUID _iid, void** obj)
{
    QUERY_INTERFACE(_iid, obj, IPluginBase::iid, IPluginBase)
    QUERY_INTERFACE(_iid, obj, IConnectionPoint::iid, IConnectionPoint)
    return FObject::queryInterface(_iid, obj);
}

tresult PLUGIN_API ComponentBase::initialize(FUnknown* context)
{
    // A second initialize keeps the first context, so terminate must run before the component can
    // be initialized again.
    if (hostContext)
        return kResultFalse;
    hostContext = context;
    return kResultOk;
}

tresult PLUGIN_API ComponentBase::terminate()
{
    hostContext.reset();
    if (peerConnection)
    {
        // The peer is moved out first, so a disconnect call coming back into this object finds no
        // peer, and the local pointer keeps the peer alive during the call.
        IPtr<IConnectionPoint> peer = std::move(peerConnection);
        peer->disconnect(this);
    }
    return kResultOk;
}

tresult PLUGIN_API ComponentBase::connect(IConnectionPoint* other)
{
    if (!other)
        return kInvalidArgument;
    // An existing peer is kept; a new one is refused rather than replacing it.
    if (peerConnection)
        return kResultFalse;
    peerConnection = other;
    return kResultOk;
}

tresult PLUGIN_API ComponentBase::disconnect(IConnectionPoint* other)
{
    // Only the connected peer can disconnect; any other pointer, or null, gives kResultFalse.
    if (peerConnection && other == peerConnection.get())
    {
        peerConnection.reset();
        return kResultOk;
    }
    return kResultFalse;
}

tresult PLUGIN_API ComponentBase::notify(IMessage* message)
{
    if (!message)
        return kInvalidArgument;
    FIDString id = message->getMessageID();
    IAttributeList* attributes = message->getAttributes();
    if (!id || std::strcmp(id, kTextMessageId) != 0 || !attributes)
        return kResultFalse;
    TChar text[256] = {};
    // getString takes its size in bytes, so sizeof passes the whole 256-unit buffer.
    if (attributes->getString(kTextAttribute, text, sizeof(text)) != kResultOk)
        return kResultFalse;
    // Forces termination even if the attribute filled the whole buffer.
    text[255] = 0;
    try
    {
        std::string utf8 = String16::toUtf8(text);
        return receiveText(utf8.c_str());
    }
    catch (...)
    {
        // An exception from the conversion or from receiveText is reported as kOutOfMemory rather
        // than thrown across the interface.
        return kOutOfMemory;
    }
}

tresult ComponentBase::receiveText(const char8* /*text*/)
{
    return kResultOk;
}

IMessage* ComponentBase::allocateMessage() const
{
    FUnknownPtr<IHostApplication> host(hostContext.get());
    if (!host)
        return nullptr;
    // createInstance takes non-const ids, so IMessage's iid is copied into a local TUID and passed
    // as both the class id and the interface id.
    TUID iid;
    std::memcpy(iid, IMessage::iid, sizeof(TUID));
    void* obj = nullptr;
    if (host->createInstance(iid, iid, &obj) != kResultOk || !obj)
        return nullptr;
    // The message carries the host's reference, which the caller must release.
    return static_cast<IMessage*>(obj);
}

tresult ComponentBase::sendMessage(IMessage* message) const
{
    if (!message || !peerConnection)
        return kResultFalse;
    return peerConnection->notify(message);
}

tresult ComponentBase::sendTextMessage(const char8* text) const
{
    // owned() adopts the reference from allocateMessage, so the message is released when this
    // method returns.
    IPtr<IMessage> message = owned(allocateMessage());
    if (!message)
        return kResultFalse;
    message->setMessageID(kTextMessageId);
    std::u16string wide = String16::fromUtf8(text);
    // Cut to 255 units so the text fits, with its terminator, in the 256-unit buffer that notify
    // reads into.
    if (wide.size() > 255)
        wide.resize(255);
    if (IAttributeList* attributes = message->getAttributes())
        attributes->setString(kTextAttribute, reinterpret_cast<const TChar*>(wide.c_str()));
    return sendMessage(message);
}

} // namespace Vst
} // namespace Steinberg
