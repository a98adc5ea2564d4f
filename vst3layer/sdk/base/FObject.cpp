/*
 * Implements the reference counting, interface lookup and change notification of the base object.
 * queryInterface answers the base identities with the IDependent subobject and answers
 * privateIid() with the object itself, and toFObject relies on that to recover an FObject from any
 * FUnknown. Notifications go through the update handler only if one already exists, because
 * instance(false) never creates it; otherwise updateDone runs at once.
 */
#include "sdk/base/FObject.h"

#include "sdk/base/FUID.h"
#include "sdk/base/UpdateHandler.h"

namespace Steinberg
{

const TUID& FObject::privateIid()
{
    // Built once, on the first call; when generate() fails, the id is formed from fixed words and
    // the address of a stack local.
    static const FUID id = []
    {
        FUID uid;
        if (!uid.generate())
            uid.from4Int(0x46f0b1ec, 0x2b8d4e57, 0x9a0c3a51,
                         static_cast<uint32>(reinterpret_cast<uintptr_t>(&uid)));
        return uid;
    }();
    return id.getData();
}

tresult PLUGIN_API FObject::queryInterface(const TUID _iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    if (FUnknownPrivate::iidEqual(_iid, FUnknown::iid) || FUnknownPrivate::iidEqual(_iid, IDependent::iid))
    {
        addRef();
        *obj = static_cast<IDependent*>(this);
        return kResultOk;
    }
    if (FUnknownPrivate::iidEqual(_iid, privateIid()))
    {
        addRef();
        *obj = this;
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API FObject::addRef()
{
    return refCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32 PLUGIN_API FObject::release()
{
    // acq_rel makes every earlier write by other owners visible before the delete at zero; addRef
    // can stay relaxed because it orders nothing.
    uint32 count = refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0)
        delete this;
    return count;
}

void PLUGIN_API FObject::update(FUnknown* /*changedUnknown*/, int32 /*message*/) {}

bool FObject::isTypeOf(FClassID s, bool /*askBaseClass*/) const
{
    // askBaseClass is ignored because FObject has no base class to ask; subclasses using
    // OBJ_METHODS walk their own chain.
    return classIDsEqual(s, getFClassID());
}

void FObject::addDependent(IDependent* dep)
{
    if (UpdateHandler* handler = UpdateHandler::instance(false))
        handler->addDependent(unknownCast(), dep);
}

void FObject::removeDependent(IDependent* dep)
{
    if (UpdateHandler* handler = UpdateHandler::instance(false))
        handler->removeDependent(unknownCast(), dep);
}

void FObject::changed(int32 msg)
{
    if (UpdateHandler* handler = UpdateHandler::instance(false))
        handler->triggerUpdates(unknownCast(), msg);
    else
        updateDone(msg);
}

void FObject::deferUpdate(int32 msg)
{
    if (UpdateHandler* handler = UpdateHandler::instance(false))
        handler->deferUpdates(unknownCast(), msg);
    else
        updateDone(msg);
}

FObject* toFObject(FUnknown* unknown)
{
    if (!unknown)
        return nullptr;
    void* obj = nullptr;
    if (unknown->queryInterface(FObject::privateIid(), &obj) != kResultOk || !obj)
        return nullptr;
    auto* object = static_cast<FObject*>(obj);
    // Drops the reference that queryInterface added, so the returned pointer is borrowed and stays
    // valid only while the caller holds its own reference.
    object->release();
    return object;
}

} // namespace Steinberg
