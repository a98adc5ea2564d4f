#pragma once

#include <cstddef>

// Counts calls of the global operator new between start() and stop(). The test program's operator
// new and delete are replaced in AllocationCounter.cpp; outside a counting window they only forward
// to malloc and free.
class AllocationCounter
{
public:
    static void start();
    // Ends the window and returns the number of allocations made in it.
    static std::size_t stop();
};
