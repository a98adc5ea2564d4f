#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/base/FactoryInfo.h"

namespace Steinberg
{

// The module's class factory. IPluginFactory2 and IPluginFactory3 extend the same table.
class IPluginFactory : public FUnknown
{
public:
    virtual tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) = 0;
    virtual int32 PLUGIN_API countClasses() = 0;
    virtual tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) = 0;
    // cid and _iid each point to 16 id bytes, not to text.
    virtual tresult PLUGIN_API createInstance(FIDString cid, FIDString _iid, void** obj) = 0;

    SMTG_DECLARE_IID(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F)

protected:
    ~IPluginFactory() = default;
};

class IPluginFactory2 : public IPluginFactory
{
public:
    virtual tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) = 0;

    SMTG_DECLARE_IID(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB)

protected:
    ~IPluginFactory2() = default;
};

class IPluginFactory3 : public IPluginFactory2
{
public:
    virtual tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) = 0;
    virtual tresult PLUGIN_API setHostContext(FUnknown* context) = 0;

    SMTG_DECLARE_IID(0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931)

protected:
    ~IPluginFactory3() = default;
};

} // namespace Steinberg

// The module's one factory entry point. The plug-in defines it; the first call creates the
// factory, later calls add a reference to the same one. The caller releases once per call.
extern "C" SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory();

using GetFactoryProc = Steinberg::IPluginFactory*(PLUGIN_API*)();
