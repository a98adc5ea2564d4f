#pragma once

#include "pluginterfaces/base/FUnknown.h"

#include <utility>

namespace Steinberg
{

// Holds one reference to an interface pointer and releases it on destruction.
template <class I> class IPtr
{
public:
    IPtr() = default;
    IPtr(I* ptr, bool addRef = true) : p(ptr)
    {
        if (p && addRef)
            p->addRef();
    }
    IPtr(const IPtr& other) : p(other.p)
    {
        if (p)
            p->addRef();
    }
    IPtr(IPtr&& other) noexcept : p(std::exchange(other.p, nullptr)) {}
    ~IPtr()
    {
        if (p)
            p->release();
    }

    IPtr& operator=(const IPtr& other)
    {
        if (this != &other)
            reset(other.p);
        return *this;
    }
    IPtr& operator=(IPtr&& other) noexcept
    {
        if (this != &other)
        {
            I* old = std::exchange(p, std::exchange(other.p, nullptr));
            if (old)
                old->release();
        }
        return *this;
    }
    IPtr& operator=(I* ptr)
    {
        reset(ptr);
        return *this;
    }

    // Takes a new reference to `ptr` and drops the old one.
    void reset(I* ptr = nullptr)
    {
        if (ptr)
            ptr->addRef();
        I* old = std::exchange(p, ptr);
        if (old)
            old->release();
    }
    // Hands the held reference to the caller.
    I* take() { return std::exchange(p, nullptr); }

    I* get() const { return p; }
    I* operator->() const { return p; }
    operator I*() const { return p; }

protected:
    I* p = nullptr;
};

// Adopts a pointer that already carries the caller's reference.
template <class I> IPtr<I> owned(I* p)
{
    return IPtr<I>(p, false);
}

// Adds a reference of its own.
template <class I> IPtr<I> shared(I* p)
{
    return IPtr<I>(p, true);
}

// Queries interface I from any FUnknown. Null when the object does not answer it
// (including hosts that answer kResultOk with a null pointer).
template <class I> class FUnknownPtr : public IPtr<I>
{
public:
    FUnknownPtr() = default;
    explicit FUnknownPtr(FUnknown* unknown) { queryFrom(unknown); }
    FUnknownPtr& operator=(FUnknown* unknown)
    {
        this->reset();
        queryFrom(unknown);
        return *this;
    }

private:
    void queryFrom(FUnknown* unknown)
    {
        if (!unknown)
            return;
        void* obj = nullptr;
        if (unknown->queryInterface(I::iid, &obj) == kResultOk && obj)
            this->p = static_cast<I*>(obj);
    }
};

} // namespace Steinberg
