/*
 * Declares the processing component's host-facing side. It names its controller class by TUID,
 * counts its audio and event buses per direction and fills a BusInfo for each, lets the host
 * switch single buses and the whole component on or off, and saves and restores its state through
 * an IBStream.
 */
#pragma once

#include "pluginterfaces/base/IBStream.h"
#include "pluginterfaces/base/IPluginBase.h"
#include "pluginterfaces/vst/BusInfo.h"
#include "pluginterfaces/vst/PlugCategories.h"

namespace Steinberg
{
namespace Vst
{

// The processing component: buses, activation and the processor's state.
class IComponent : public IPluginBase
{
public:
    virtual tresult PLUGIN_API getControllerClassId(TUID classId) = 0;
    virtual tresult PLUGIN_API setIoMode(IoMode mode) = 0;
    // Counts one media type in one direction; indexes passed to getBusInfo and activateBus for
    // that pair run from 0 to this count minus 1.
    virtual int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) = 0;
    virtual tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) = 0;
    virtual tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
    virtual tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) = 0;
    virtual tresult PLUGIN_API setActive(TBool state) = 0;
    virtual tresult PLUGIN_API setState(IBStream* state) = 0;
    virtual tresult PLUGIN_API getState(IBStream* state) = 0;

    SMTG_DECLARE_IID(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802)

protected:
    ~IComponent() = default;
};

} // namespace Vst
} // namespace Steinberg
