#pragma once

#include <cstddef>

namespace testsupport
{

/** Counts every call of the global operator new in the test program that links this (all variants
    are replaced by counting versions on top of malloc). Tests read the count around code that must
    not allocate, or count the calls of one window between start() and stop(). */
class AllocationCounter
{
public:
    static std::size_t count();
    static void start();
    // The number of allocations since the last start(), on any thread.
    static std::size_t stop();
};

} // namespace testsupport
