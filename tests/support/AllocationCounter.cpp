/*
 * Replaces every form of the global operator new and delete. Each allocation raises one atomic
 * counter and then takes memory from malloc or aligned_alloc, and each delete returns it with
 * free, which serves both. count reads the running total. start stores the current total in one
 * shared window start, and stop returns how many allocations have happened since then, on any
 * thread. Because that window start is shared, only one window can be measured at a time.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

std::atomic<std::size_t> g_allocations{0};
std::atomic<std::size_t> g_windowStart{0};

void* allocate(std::size_t size)
{
    ++g_allocations;
    // malloc(0) may return null, which the throwing forms would take for a failure, so one byte is
    // asked for instead.
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    ++g_allocations;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment: 10 bytes at alignment 64
    // rounds up to 64, and a size of 0 is given one whole alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

void* allocateOrThrow(std::size_t size)
{
    // The throwing forms turn a null result into std::bad_alloc, and the nothrow forms return the
    // null result as it is.
    if (void* p = allocate(size))
        return p;
    throw std::bad_alloc();
}

void* allocateAlignedOrThrow(std::size_t size, std::align_val_t alignment)
{
    if (void* p = allocateAligned(size, alignment))
        return p;
    throw std::bad_alloc();
}

} // namespace

namespace testsupport
{

std::size_t AllocationCounter::count()
{
    return g_allocations.load();
}

void AllocationCounter::start()
{
    // A later start() overwrites this, which ends any window still open.
    g_windowStart = g_allocations.load();
}

std::size_t AllocationCounter::stop()
{
    return g_allocations.load() - g_windowStart.load();
}

} // namespace testsupport

// Every form of the global allocation functions, so that none of them mixes with the
// sanitizer's own versions.
void* operator new(std::size_t size)
{
    return allocateOrThrow(size);
}
void* operator new[](std::size_t size)
{
    return allocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateAlignedOrThrow(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateAlignedOrThrow(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return allocateAligned(size, alignment);
}
// The size and alignment given to the delete forms are not needed, because free takes any pointer
// that malloc or aligned_alloc returned.
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(p);
}
