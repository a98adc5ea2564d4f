#pragma once

#include "pluginterfaces/base/IPluginFactory.h"
#include "sdk/base/FObject.h"

#include <vector>

namespace Steinberg
{

// Creates an instance with one reference for the caller; context is the registration's.
using FUnknownCreateFunction = FUnknown* (*)(void* context);

// The module's class factory (IPluginFactory 1 to 3). Classes registered with 8-bit
// information are answered by all three getClassInfo variants (widened for the Unicode one);
// classes registered only with PClassInfoW are not visible through the 8-bit queries.
class CPluginFactory : public FObject, public IPluginFactory3
{
public:
    explicit CPluginFactory(const PFactoryInfo& info);
    ~CPluginFactory() override;

    bool registerClass(const PClassInfo* info, FUnknownCreateFunction createFunc, void* context = nullptr);
    bool registerClass(const PClassInfo2* info, FUnknownCreateFunction createFunc, void* context = nullptr);
    bool registerClass(const PClassInfoW* info, FUnknownCreateFunction createFunc, void* context = nullptr);
    bool isClassRegistered(const TUID cid) const;
    void removeAllClasses();

    // IPluginFactory
    tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override;
    int32 PLUGIN_API countClasses() override;
    tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override;
    tresult PLUGIN_API createInstance(FIDString cid, FIDString _iid, void** obj) override;
    // IPluginFactory2
    tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override;
    // IPluginFactory3
    tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) override;
    tresult PLUGIN_API setHostContext(FUnknown* context) override;

    tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;
    REFCOUNT_METHODS(FObject)
    OBJ_METHODS(CPluginFactory, FObject)

protected:
    struct ClassEntry
    {
        PClassInfo2 info8{};
        PClassInfoW info16{};
        FUnknownCreateFunction createFunc = nullptr;
        void* context = nullptr;
        bool isUnicode = false;
    };

    const ClassEntry* entryAt(int32 index) const;

    PFactoryInfo factoryInfo{};
    std::vector<ClassEntry> classes;
};

// The module's factory while it exists: set it when creating the factory in GetPluginFactory;
// the factory clears it when its last reference is released, so the next call creates a new one.
extern CPluginFactory* gPluginFactory;

} // namespace Steinberg
