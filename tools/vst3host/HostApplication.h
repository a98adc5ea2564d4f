#pragma once

#include "HostObject.h"

#include "pluginterfaces/vst/IHostApplication.h"
#include "pluginterfaces/vst/IPlugInterfaceSupport.h"

#include <atomic>
#include <string>

namespace vst3host
{

/** The host context handed to IPluginBase::initialize and IPluginFactory3::setHostContext.

    getName gives the host's name. createInstance makes an IMessage or an IAttributeList when class
    and interface id are both that interface's id (the caller owns the reference); anything else
    gets a null pointer and kResultFalse. isPlugInterfaceSupported answers kResultTrue for the
    plug-in interfaces this host calls. */
class HostApplication
    : public HostObject<Steinberg::Vst::IHostApplication, Steinberg::Vst::IPlugInterfaceSupport>
{
public:
    static constexpr const char* kDefaultName = "vst3host";

    explicit HostApplication(std::string name = kDefaultName) : m_name(std::move(name)) {}

    Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) override;
    Steinberg::tresult PLUGIN_API createInstance(Steinberg::TUID cid, Steinberg::TUID interfaceId,
                                                 void** obj) override;
    Steinberg::tresult PLUGIN_API isPlugInterfaceSupported(const Steinberg::TUID interfaceId) override;

    /** How many messages and attribute lists plug-ins asked for. */
    int messagesCreated() const { return m_messagesCreated.load(); }
    int attributeListsCreated() const { return m_attributeListsCreated.load(); }

private:
    std::string m_name;
    std::atomic<int> m_messagesCreated{0};
    std::atomic<int> m_attributeListsCreated{0};
};

} // namespace vst3host
