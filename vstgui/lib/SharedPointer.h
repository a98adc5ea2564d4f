// Smart pointer for CBaseObject-style reference counting (remember/forget).
#pragma once

#include <cstddef>
#include <utility>

namespace VSTGUI
{

// Holds one counted reference to an object that provides remember() and forget(), and releases it
// when destroyed or reassigned. A null pointer holds nothing.
template <typename T> class SharedPointer
{
public:
    SharedPointer() noexcept = default;
    SharedPointer(std::nullptr_t) noexcept {}
    // Takes an additional reference to ptr.
    SharedPointer(T* ptr, bool remember = true) noexcept : object(ptr)
    {
        if (object && remember)
            object->remember();
    }
    // Copying delegates to the raw-pointer constructor, so each copy adds one reference.
    SharedPointer(const SharedPointer& other) noexcept : SharedPointer(other.object) {}
    // Moving transfers the reference without touching the count and leaves the source null.
    SharedPointer(SharedPointer&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
    template <typename U> SharedPointer(const SharedPointer<U>& other) noexcept : SharedPointer(other.get())
    {
    }
    // Converting move: take() hands the reference over without remember or forget calls.
    template <typename U> SharedPointer(SharedPointer<U>&& other) noexcept : object(other.take()) {}
    ~SharedPointer() noexcept { reset(); }

    // Copy assignment goes through operator=(T*), which adds the new reference and releases the
    // old one.
    SharedPointer& operator=(const SharedPointer& other) noexcept { return *this = other.object; }
    SharedPointer& operator=(SharedPointer&& other) noexcept
    {
        if (this != &other)
        {
            reset();
            object = std::exchange(other.object, nullptr);
        }
        return *this;
    }
    template <typename U> SharedPointer& operator=(const SharedPointer<U>& other) noexcept
    {
        return *this = static_cast<T*>(other.get());
    }
    SharedPointer& operator=(T* ptr) noexcept
    {
        if (ptr != object)
        {
            // The new object is remembered before the old one is forgotten, so it survives even if
            // the old object held its last reference.
            if (ptr)
                ptr->remember();
            reset();
            object = ptr;
        }
        return *this;
    }

    void reset() noexcept
    {
        // The member is set to null before forget() runs, so code triggered by the release sees an
        // empty pointer.
        if (object)
            std::exchange(object, nullptr)->forget();
    }
    // Gives up this pointer's reference without releasing it.
    T* take() noexcept { return std::exchange(object, nullptr); }
    // Adopts a reference that the caller already owns.
    SharedPointer& adopt(T* ptr) noexcept
    {
        reset();
        object = ptr;
        return *this;
    }

    T* get() const noexcept { return object; }
    T* operator->() const noexcept { return object; }
    T& operator*() const noexcept { return *object; }
    operator T*() const noexcept { return object; }
    explicit operator bool() const noexcept { return object != nullptr; }

    // The result holds its own extra reference, or is null when the dynamic_cast fails.
    template <typename U> SharedPointer<U> cast() const { return SharedPointer<U>(dynamic_cast<U*>(object)); }

private:
    T* object{nullptr};
};

// Wraps a freshly created object (count 1) without adding a reference.
template <typename T> SharedPointer<T> owned(T* ptr) noexcept
{
    return SharedPointer<T>(ptr, false);
}

// Wraps an object and adds a reference.
template <typename T> SharedPointer<T> shared(T* ptr) noexcept
{
    return SharedPointer<T>(ptr, true);
}

// The reference that the new object starts with becomes this pointer's, so dropping the result
// destroys the object.
template <typename T, typename... Args> SharedPointer<T> makeOwned(Args&&... args)
{
    return SharedPointer<T>(new T(std::forward<Args>(args)...), false);
}

} // namespace VSTGUI
