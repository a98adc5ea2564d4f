#pragma once

#include "pluginterfaces/base/FUnknown.h"
#include "pluginterfaces/base/IDependent.h"

#include <atomic>
#include <cstring>

namespace Steinberg
{

using FClassID = const char*;

// Answers one interface from a queryInterface implementation: stores the correctly adjusted
// subobject, adds a reference and returns kResultOk.
#define QUERY_INTERFACE(iidToTest, obj, InterfaceIID, InterfaceName)                                         \
    if (::Steinberg::FUnknownPrivate::iidEqual(iidToTest, InterfaceIID))                                     \
    {                                                                                                        \
        addRef();                                                                                            \
        *obj = static_cast<InterfaceName*>(this);                                                            \
        return ::Steinberg::kResultOk;                                                                       \
    }

// queryInterface of a class that adds interfaces to its base class:
//   DEFINE_INTERFACES
//       DEF_INTERFACE (IMidiMapping)
//   END_DEFINE_INTERFACES (SingleComponentEffect)
#define DEFINE_INTERFACES                                                                                    \
    ::Steinberg::tresult PLUGIN_API queryInterface(const ::Steinberg::TUID _iid, void** obj) override        \
    {
#define DEF_INTERFACE(InterfaceName) QUERY_INTERFACE(_iid, obj, InterfaceName::iid, InterfaceName)
#define END_DEFINE_INTERFACES(BaseClass)                                                                     \
    return BaseClass::queryInterface(_iid, obj);                                                             \
    }

// Routes addRef/release of every added interface to the base class's reference count.
#define REFCOUNT_METHODS(BaseClass)                                                                          \
    ::Steinberg::uint32 PLUGIN_API addRef() override                                                         \
    {                                                                                                        \
        return BaseClass::addRef();                                                                          \
    }                                                                                                        \
    ::Steinberg::uint32 PLUGIN_API release() override                                                        \
    {                                                                                                        \
        return BaseClass::release();                                                                         \
    }

// Class-name queries of an FObject subclass.
#define OBJ_METHODS(className, baseClass)                                                                    \
    static ::Steinberg::FClassID getFClassID()                                                               \
    {                                                                                                        \
        return #className;                                                                                   \
    }                                                                                                        \
    ::Steinberg::FClassID isA() const override                                                               \
    {                                                                                                        \
        return className::getFClassID();                                                                     \
    }                                                                                                        \
    bool isA(::Steinberg::FClassID s) const override                                                         \
    {                                                                                                        \
        return isTypeOf(s, false);                                                                           \
    }                                                                                                        \
    bool isTypeOf(::Steinberg::FClassID s, bool askBaseClass = true) const override                          \
    {                                                                                                        \
        return ::Steinberg::FObject::classIDsEqual(s, #className) ||                                         \
               (askBaseClass && baseClass::isTypeOf(s, true));                                               \
    }

// Reference-counted base object with change notification. Dependents are kept by the
// module-wide update handler (see UpdateHandler); without one, addDependent and
// removeDependent do nothing and changed() only calls updateDone().
class FObject : public IDependent
{
public:
    FObject() = default;
    FObject(const FObject&) = delete;
    FObject& operator=(const FObject&) = delete;
    virtual ~FObject() = default;

    // FUnknown: the count starts at 1; release deletes the object at 0.
    tresult PLUGIN_API queryInterface(const TUID _iid, void** obj) override;
    uint32 PLUGIN_API addRef() override;
    uint32 PLUGIN_API release() override;

    // IDependent: does nothing by default.
    void PLUGIN_API update(FUnknown* changedUnknown, int32 message) override;

    uint32 getRefCount() const { return refCount.load(); }
    // This object's FUnknown identity.
    FUnknown* unknownCast() { return static_cast<FUnknown*>(static_cast<IDependent*>(this)); }

    // Class-name queries.
    static FClassID getFClassID() { return "FObject"; }
    virtual FClassID isA() const { return getFClassID(); }
    virtual bool isA(FClassID s) const { return isTypeOf(s, false); }
    virtual bool isTypeOf(FClassID s, bool askBaseClass = true) const;
    static bool classIDsEqual(FClassID a, FClassID b) { return a && b && std::strcmp(a, b) == 0; }

    // Dependents, through the module's update handler.
    void addDependent(IDependent* dep);
    void removeDependent(IDependent* dep);
    // Notifies every dependent synchronously (kChanged by default).
    virtual void changed(int32 msg = kChanged);
    // Queues the notification until the update handler's deferred updates are flushed.
    virtual void deferUpdate(int32 msg = kChanged);
    // Called after the dependents were notified (or instead, without an update handler).
    virtual void updateDone(int32 /*msg*/) {}

    // Private id answered by queryInterface so that FCast can find FObjects of this module.
    // Random per module load: another module's FObjects never match.
    static const TUID& privateIid();

private:
    std::atomic<uint32> refCount{1};
};

// The FObject behind an FUnknown of this module, or null.
FObject* toFObject(FUnknown* unknown);

// Casts an FUnknown of this module to the FObject subclass T, or null.
template <class T> T* FCast(FUnknown* unknown)
{
    return dynamic_cast<T*>(toFObject(unknown));
}

template <class T> T* FCast(FObject* object)
{
    return dynamic_cast<T*>(object);
}

} // namespace Steinberg
