#pragma once

#include <cstddef>

namespace vst3host
{

/** Counts every call of the global operator new in this test program (all variants are replaced
    by counting versions on top of malloc). Tests read the count around code that must not
    allocate. */
class AllocationCounter
{
public:
    static std::size_t count();
};

} // namespace vst3host
