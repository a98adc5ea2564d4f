/*
 * Implements the host context: getName, createInstance for messages and attribute lists, and the
 * list of supported plug-in interfaces. Each successful createInstance bumps an atomic counter, so
 * tests can read how many objects plug-ins requested from another thread.
 */
#include "HostApplication.h"

#include "HostAttributeList.h"
#include "HostMessage.h"
#include "TextConversion.h"

#include "pluginterfaces/gui/IPlugView.h"
#include "pluginterfaces/gui/IPlugViewContentScaleSupport.h"
#include "pluginterfaces/vst/IAudioProcessor.h"
#include "pluginterfaces/vst/IComponent.h"
#include "pluginterfaces/vst/IConnectionPoint.h"
#include "pluginterfaces/vst/IEditController.h"
#include "pluginterfaces/vst/IEditController2.h"
#include "pluginterfaces/vst/IMidiMapping.h"
#include "pluginterfaces/vst/IUnitInfo.h"

namespace vst3host
{

using namespace Steinberg;

namespace
{

// Both ids must equal the wanted iid. Asking for IMessage's class with another interface id is
// refused.
bool both(const TUID cid, const TUID interfaceId, const TUID wanted)
{
    return FUnknownPrivate::iidEqual(cid, wanted) && FUnknownPrivate::iidEqual(interfaceId, wanted);
}

} // namespace

tresult PLUGIN_API HostApplication::getName(Vst::String128 name)
{
    if (name == nullptr)
        return kInvalidArgument;
    // The name is converted into the 128-unit UTF-16 field the caller supplies.
    utf8ToUtf16Field(m_name, name, 128);
    return kResultOk;
}

tresult PLUGIN_API HostApplication::createInstance(TUID cid, TUID interfaceId, void** obj)
{
    // The output is nulled before the other checks, so every failure, including an unknown id,
    // leaves the caller with a null pointer.
    if (obj == nullptr)
        return kInvalidArgument;
    *obj = nullptr;
    if (cid == nullptr || interfaceId == nullptr)
        return kInvalidArgument;

    if (both(cid, interfaceId, Vst::IMessage::iid))
    {
        *obj = static_cast<Vst::IMessage*>(new HostMessage);
        ++m_messagesCreated;
        return kResultOk;
    }
    if (both(cid, interfaceId, Vst::IAttributeList::iid))
    {
        *obj = static_cast<Vst::IAttributeList*>(new HostAttributeList);
        ++m_attributeListsCreated;
        return kResultOk;
    }
    return kResultFalse;
}

tresult PLUGIN_API HostApplication::isPlugInterfaceSupported(const TUID interfaceId)
{
    if (interfaceId == nullptr)
        return kInvalidArgument;
    // Answers kResultTrue only for the exact interface ids listed here. A null id is
    // kInvalidArgument, and anything else is kResultFalse.
    for (const auto* supported :
         {&Vst::IComponent::iid, &Vst::IAudioProcessor::iid, &Vst::IEditController::iid,
          &Vst::IEditController2::iid, &Vst::IConnectionPoint::iid, &Vst::IUnitInfo::iid,
          &Vst::IMidiMapping::iid, &IPlugView::iid, &IPlugViewContentScaleSupport::iid})
        if (FUnknownPrivate::iidEqual(interfaceId, *supported))
            return kResultTrue;
    return kResultFalse;
}

} // namespace vst3host
