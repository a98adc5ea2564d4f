/*
 * Keeps a message's optional ID and an attribute list made with the message; a null ID clears it,
 * so getMessageID then answers null.
 */
#include "HostMessage.h"

namespace vst3host
{

using namespace Steinberg;

HostMessage::HostMessage() : m_attributes(ComPtr<HostAttributeList>::adopt(new HostAttributeList)) {}

FIDString PLUGIN_API HostMessage::getMessageID()
{
    return m_id ? m_id->c_str() : nullptr;
}

void PLUGIN_API HostMessage::setMessageID(FIDString id)
{
    if (id != nullptr)
        m_id = id;
    else
        m_id.reset();
}

} // namespace vst3host
