/*
 * Keeps a list of registered classes, each with its class information, creation function and
 * context, and answers the IPluginFactory queries from that list by index or by class id. All
 * three registerClass overloads add to one vector. The 8-bit overloads keep both an 8-bit and a
 * wide copy of the information, while the Unicode overload keeps only the wide one, which is why
 * the 8-bit getters refuse Unicode entries. createInstance takes the first entry whose cid
 * matches, creates through its function and hands back the requested interface with exactly one
 * reference.
 */
#include "sdk/factory/CPluginFactory.h"

#include <cstring>

namespace Steinberg
{

CPluginFactory* gPluginFactory = nullptr;

CPluginFactory::CPluginFactory(const PFactoryInfo& info) : factoryInfo(info) {}

CPluginFactory::~CPluginFactory()
{
    // Clears the global only while it still points to this object, so a newer factory already
    // published there is left alone.
    if (gPluginFactory == this)
        gPluginFactory = nullptr;
}

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID _iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    // All factory versions and FUnknown share the same (IPluginFactory3) table.
    if (FUnknownPrivate::iidEqual(_iid, IPluginFactory::iid) ||
        FUnknownPrivate::iidEqual(_iid, IPluginFactory2::iid) ||
        FUnknownPrivate::iidEqual(_iid, IPluginFactory3::iid) ||
        FUnknownPrivate::iidEqual(_iid, FUnknown::iid))
    {
        // This reference belongs to the caller that receives *obj.
        addRef();
        *obj = static_cast<IPluginFactory3*>(this);
        return kResultOk;
    }
    // Any other interface id is left to FObject.
    return FObject::queryInterface(_iid, obj);
}

bool CPluginFactory::registerClass(const PClassInfo* info, FUnknownCreateFunction createFunc, void* context)
{
    if (!info || !createFunc)
        return false;
    PClassInfo2 info2{};
    // Copies the PClassInfo fields onto the front of a zeroed PClassInfo2, whose later fields stay
    // zero, so both 8-bit forms share one storage path.
    std::memcpy(static_cast<void*>(&info2), info, sizeof(PClassInfo));
    return registerClass(&info2, createFunc, context);
}

bool CPluginFactory::registerClass(const PClassInfo2* info, FUnknownCreateFunction createFunc, void* context)
{
    if (!info || !createFunc)
        return false;
    ClassEntry entry;
    entry.info8 = *info;
    // The wide copy is made here so that getClassInfoUnicode and the cid lookups, which read
    // info16, also work for 8-bit entries.
    entry.info16.fromAscii(*info);
    entry.createFunc = createFunc;
    entry.context = context;
    entry.isUnicode = false;
    // There is no duplicate check: a second registration of the same cid is stored, but
    // createInstance always uses the first.
    classes.push_back(entry);
    return true;
}

bool CPluginFactory::registerClass(const PClassInfoW* info, FUnknownCreateFunction createFunc, void* context)
{
    if (!info || !createFunc)
        return false;
    ClassEntry entry;
    entry.info16 = *info;
    entry.createFunc = createFunc;
    entry.context = context;
    entry.isUnicode = true;
    classes.push_back(entry);
    return true;
}

bool CPluginFactory::isClassRegistered(const TUID cid) const
{
    // Matches on info16.cid, which both registration paths fill.
    for (const ClassEntry& entry : classes)
        if (FUnknownPrivate::iidEqual(entry.info16.cid, cid))
            return true;
    return false;
}

void CPluginFactory::removeAllClasses()
{
    classes.clear();
}

const CPluginFactory::ClassEntry* CPluginFactory::entryAt(int32 index) const
{
    // A negative index, or one at or past the end, gives null, which the getters turn into
    // kInvalidArgument.
    if (index < 0 || index >= static_cast<int32>(classes.size()))
        return nullptr;
    return &classes[static_cast<size_t>(index)];
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
    // A null info is ignored and still reports kResultOk.
    if (info)
        *info = factoryInfo;
    return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses()
{
    return static_cast<int32>(classes.size());
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
    const ClassEntry* entry = entryAt(index);
    if (!entry || !info)
        return kInvalidArgument;
    // A Unicode-only entry has no 8-bit information, so the caller gets a zeroed struct and
    // kResultFalse instead of stale data.
    if (entry->isUnicode)
    {
        *info = PClassInfo{};
        return kResultFalse;
    }
    // Copies only the leading PClassInfo part of the stored PClassInfo2.
    std::memcpy(static_cast<void*>(info), &entry->info8, sizeof(PClassInfo));
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
    const ClassEntry* entry = entryAt(index);
    if (!entry || !info)
        return kInvalidArgument;
    if (entry->isUnicode)
    {
        *info = PClassInfo2{};
        return kResultFalse;
    }
    *info = entry->info8;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
    const ClassEntry* entry = entryAt(index);
    if (!entry || !info)
        return kInvalidArgument;
    *info = entry->info16;
    return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString _iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    // *obj was cleared just above, so every failure from here on, including a null id, leaves the
    // caller's pointer null.
    if (!cid || !_iid)
        return kNoInterface;
    for (const ClassEntry& entry : classes)
    {
        if (!FUnknownPrivate::iidEqual(entry.info16.cid, cid))
            continue;
        FUnknown* instance = nullptr;
        // An exception from the creation function is caught and handled like a null result, so it
        // never crosses the PLUGIN_API boundary.
        try
        {
            instance = entry.createFunc(entry.context);
        }
        catch (...)
        {
            instance = nullptr;
        }
        if (!instance)
            return kNoInterface;
        void* result = nullptr;
        // queryInterface adds its own reference. For example, the count of 1 from createFunc
        // becomes 2, and the release below drops it to 1, owned by the caller through *obj. On
        // failure, the single release drops the creation reference.
        if (instance->queryInterface(_iid, &result) != kResultOk || !result)
        {
            instance->release();
            *obj = nullptr;
            return kNoInterface;
        }
        instance->release();
        *obj = result;
        return kResultOk;
    }
    // No registered entry has this cid.
    return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown* /*context*/)
{
    // The host context is not stored.
    return kNotImplemented;
}

} // namespace Steinberg
