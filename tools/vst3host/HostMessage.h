#pragma once

#include "ComPtr.h"
#include "HostAttributeList.h"
#include "HostObject.h"

#include "pluginterfaces/vst/IMessage.h"

#include <optional>
#include <string>

namespace vst3host
{

/** A message made by the host for a plug-in (IHostApplication::createInstance). It owns its
    attribute list; getAttributes lends it out. */
class HostMessage : public HostObject<Steinberg::Vst::IMessage>
{
public:
    HostMessage();

    Steinberg::FIDString PLUGIN_API getMessageID() override;
    void PLUGIN_API setMessageID(Steinberg::FIDString id) override;
    Steinberg::Vst::IAttributeList* PLUGIN_API getAttributes() override { return m_attributes.get(); }

private:
    std::optional<std::string> m_id;
    ComPtr<HostAttributeList> m_attributes;
};

} // namespace vst3host
