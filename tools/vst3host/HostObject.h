#pragma once

#include "pluginterfaces/base/FUnknown.h"

#include <atomic>

namespace vst3host
{

/** Reference counting and queryInterface for the host's own objects.

    `HostObject<IA, IB>` implements FUnknown for a class that offers the interfaces IA and IB (each
    derived directly from FUnknown). queryInterface answers each listed interface with the matching
    subobject and FUnknown with the first one, adds a reference and returns kResultOk; anything
    else gets a null pointer and kNoInterface. The count starts at 1, owned by the creator; the
    object deletes itself when it drops to 0. Objects are created with `new` and handed straight
    to ComPtr::adopt. */
template <class First, class... Rest> class HostObject : public First, public Rest...
{
public:
    HostObject() = default;
    HostObject(const HostObject&) = delete;
    HostObject& operator=(const HostObject&) = delete;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID queried, void** obj) override
    {
        if (obj == nullptr)
            return Steinberg::kInvalidArgument;
        *obj = nullptr;
        if (Steinberg::FUnknownPrivate::iidEqual(queried, Steinberg::FUnknown::iid))
            *obj = static_cast<First*>(this);
        else
            (void)(answer<First>(queried, obj) || ... || answer<Rest>(queried, obj));
        if (*obj == nullptr)
            return Steinberg::kNoInterface;
        addRef();
        return Steinberg::kResultOk;
    }

    Steinberg::uint32 PLUGIN_API addRef() override { return ++m_references; }

    Steinberg::uint32 PLUGIN_API release() override
    {
        const Steinberg::uint32 left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

    /** The current count, for tests that check a plug-in dropped what it borrowed. */
    Steinberg::uint32 referenceCount() const { return m_references.load(); }

protected:
    virtual ~HostObject() = default;

private:
    template <class I> bool answer(const Steinberg::TUID queried, void** obj)
    {
        if (!Steinberg::FUnknownPrivate::iidEqual(queried, I::iid))
            return false;
        *obj = static_cast<I*>(this);
        return true;
    }

    std::atomic<Steinberg::uint32> m_references{1};
};

} // namespace vst3host
