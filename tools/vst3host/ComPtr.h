#pragma once

#include "pluginterfaces/base/FUnknown.h"

#include <utility>

namespace vst3host
{

/** Owns exactly one reference to a VST 3 interface pointer.

    Every reference the host library receives (createInstance, queryInterface, createView,
    GetPluginFactory) goes straight into a ComPtr with adopt(); borrowed pointers that must be kept
    go in with share(). query() trusts no answer on its own: an object must say kResultOk *and*
    hand out a non-null pointer. */
template <class I> class ComPtr
{
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}

    /** Takes over a reference the caller already holds. */
    static ComPtr adopt(I* pointer)
    {
        ComPtr result;
        result.m_pointer = pointer;
        return result;
    }

    /** Adds a reference of its own to a borrowed pointer. */
    static ComPtr share(I* pointer)
    {
        if (pointer != nullptr)
            pointer->addRef();
        return adopt(pointer);
    }

    ComPtr(const ComPtr& other) : m_pointer(other.m_pointer)
    {
        if (m_pointer != nullptr)
            m_pointer->addRef();
    }
    ComPtr(ComPtr&& other) noexcept : m_pointer(std::exchange(other.m_pointer, nullptr)) {}

    /** Shares the pointer of a ComPtr to a derived interface or host object. */
    template <class U> ComPtr(const ComPtr<U>& other) : ComPtr(share(other.get())) {}

    ~ComPtr() { reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_pointer, other.m_pointer);
        return *this;
    }

    /** Drops the reference (if any). */
    void reset()
    {
        if (I* old = std::exchange(m_pointer, nullptr))
            old->release();
    }

    /** Hands the reference to the caller. */
    I* detach() { return std::exchange(m_pointer, nullptr); }

    I* get() const { return m_pointer; }
    I* operator->() const { return m_pointer; }
    I& operator*() const { return *m_pointer; }
    explicit operator bool() const { return m_pointer != nullptr; }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.m_pointer == b.m_pointer; }

    /** Asks the object for interface T. Null unless it answers kResultOk with a non-null pointer.
        A non-null pointer that comes with a failure code is left alone: its reference count is
        unknown, so it is neither used nor released. */
    template <class T> ComPtr<T> query() const { return queryFrom<T>(m_pointer); }

    template <class T> static ComPtr<T> queryFrom(Steinberg::FUnknown* object)
    {
        if (object == nullptr)
            return {};
        void* answer = nullptr;
        if (object->queryInterface(T::iid, &answer) != Steinberg::kResultOk || answer == nullptr)
            return {};
        return ComPtr<T>::adopt(static_cast<T*>(answer));
    }

private:
    I* m_pointer = nullptr;
};

/** Queries interface T from any object (see ComPtr::query). */
template <class T> ComPtr<T> queryInterface(Steinberg::FUnknown* object)
{
    return ComPtr<T>::template queryFrom<T>(object);
}

} // namespace vst3host
