// Two threads on one LockFreeQueue: a producer pushes a few million values in bursts of varying
// size while a consumer drains them. Checks that nothing is lost, duplicated, reordered or read
// half-written, and that the producer allocates nothing once the queue has grown to the largest
// burst. Meant to run under ThreadSanitizer as well as in the plain build.
//
// Allocations are counted by replacing the global operator new of this program: every allocation in
// the process goes through the counter, so "no allocation" covers the queue, the standard library
// and both threads alike while the steady phase runs.

#include "customviews/LockFreeQueue.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <thread>

namespace
{
std::atomic<uint64_t> allocationCount{0};

void* countedAllocation(std::size_t size) noexcept
{
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
} // namespace

void* operator new(std::size_t size)
{
    if (void* p = countedAllocation(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    if (void* p = countedAllocation(size))
        return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return countedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return countedAllocation(size);
}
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

namespace
{

// Two words per element, the second derived from the first, so a torn or stale slot shows.
struct Item
{
    uint64_t sequence = 0;
    uint64_t check = 0;
};

uint64_t checkOf(uint64_t sequence)
{
    return (sequence * 0x9E3779B97F4A7C15ull) ^ 0xA5A5A5A5A5A5A5A5ull;
}

struct Figures
{
    uint64_t values = 0;
    uint64_t bursts = 0;
    uint64_t largestBurst = 0;
    uint64_t failedEnqueues = 0;
    uint64_t growthAllocations = 0;
    uint64_t steadyAllocations = 0;
    std::size_t blocksAfterGrowth = 0;
    std::size_t blocksAtEnd = 0;
    std::size_t slotCapacity = 0;
    uint64_t emptyPolls = 0;
    bool orderOk = true;
    uint64_t firstBad = 0;
};

// The producer waits for the consumer to drain each burst before it starts the next one, so the
// queue never holds more than one burst; the consumer drains while a burst is being written. Only
// the first, largest burst is written with the consumer held back: it grows the queue.
Figures runValues(uint64_t total, int maxBurst)
{
    Figures figures;
    LockFreeQueue<Item> queue(15, 4096);
    std::atomic<uint64_t> consumed{0};
    std::atomic<bool> failed{false};
    std::atomic<uint64_t> emptyPolls{0};
    std::atomic<bool> go{false};

    std::thread consumer(
        [&]
        {
            // Held back during the first burst, so that the queue grows to hold all of it.
            while (!go.load(std::memory_order_acquire))
                std::this_thread::yield();
            uint64_t expected = 0;
            uint64_t polls = 0;
            Item item;
            while (expected < total && !failed.load(std::memory_order_relaxed))
            {
                if (!queue.tryDequeue(item))
                {
                    ++polls;
                    std::this_thread::yield();
                    continue;
                }
                if (item.sequence != expected || item.check != checkOf(expected))
                {
                    figures.orderOk = false;
                    figures.firstBad = expected;
                    failed.store(true, std::memory_order_relaxed);
                    break;
                }
                ++expected;
                consumed.store(expected, std::memory_order_release);
            }
            emptyPolls.store(polls, std::memory_order_relaxed);
        });

    const uint64_t allocationsAtStart = allocationCount.load(std::memory_order_relaxed);
    std::mt19937_64 random(20261213);
    uint64_t produced = 0;
    uint64_t allocationsAfterGrowth = 0;
    bool grown = false;
    while (produced < total && !failed.load(std::memory_order_relaxed))
    {
        // The first burst is the largest; after it the queue must not grow any more.
        uint64_t burst =
            figures.bursts == 0
                ? static_cast<uint64_t>(maxBurst)
                : std::uniform_int_distribution<uint64_t>(1, static_cast<uint64_t>(maxBurst))(random);
        if (burst > total - produced)
            burst = total - produced;
        while (consumed.load(std::memory_order_acquire) != produced &&
               !failed.load(std::memory_order_relaxed))
            std::this_thread::yield();
        if (!grown && figures.bursts == 1)
        {
            grown = true;
            figures.blocksAfterGrowth = queue.blockCount();
            allocationsAfterGrowth = allocationCount.load(std::memory_order_relaxed);
            figures.growthAllocations = allocationsAfterGrowth - allocationsAtStart;
        }
        for (uint64_t i = 0; i < burst; ++i, ++produced)
            if (!queue.enqueue(Item{produced, checkOf(produced)}))
                ++figures.failedEnqueues;
        ++figures.bursts;
        go.store(true, std::memory_order_release);
        if (burst > figures.largestBurst)
            figures.largestBurst = burst;
    }
    go.store(true, std::memory_order_release);
    consumer.join();
    figures.steadyAllocations = allocationCount.load(std::memory_order_relaxed) - allocationsAfterGrowth;
    figures.values = consumed.load(std::memory_order_relaxed);
    figures.blocksAtEnd = queue.blockCount();
    figures.slotCapacity = queue.slotCapacity();
    figures.emptyPolls = emptyPolls.load(std::memory_order_relaxed);
    return figures;
}

// Strings long enough to live on the heap: the consumer must see every character the producer
// wrote before it published the element (no allocation check here: the strings allocate).
bool runStrings(int count, int& received)
{
    LockFreeQueue<std::string> queue(15, 32);
    std::atomic<bool> ok{true};
    received = 0;
    auto text = [](int i)
    {
        return std::string(static_cast<std::size_t>(16 + i % 97), static_cast<char>('a' + i % 26)) +
               std::to_string(i);
    };
    std::thread consumer(
        [&]
        {
            std::string out;
            int next = 0;
            while (next < count)
            {
                if (!queue.tryDequeue(out))
                {
                    std::this_thread::yield();
                    continue;
                }
                if (out != text(next))
                {
                    ok.store(false);
                    break;
                }
                ++next;
            }
            received = next;
        });
    for (int i = 0; i < count && ok.load(std::memory_order_relaxed); ++i)
    {
        if (!queue.enqueue(text(i)))
            ok.store(false);
        if (i % 500 == 499)
            std::this_thread::yield(); // let the consumer catch up now and then
    }
    consumer.join();
    return ok.load() && received == count;
}

} // namespace

int main(int argc, char** argv)
{
    const uint64_t total = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2'000'000;
    const int maxBurst = 3000;
    const auto start = std::chrono::steady_clock::now();

    const Figures f = runValues(total, maxBurst);
    int strings = 0;
    const bool stringsOk = runStrings(100'000, strings);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("values: %llu of %llu received in order, %llu bursts (largest %llu), %llu empty polls\n",
                static_cast<unsigned long long>(f.values), static_cast<unsigned long long>(total),
                static_cast<unsigned long long>(f.bursts), static_cast<unsigned long long>(f.largestBurst),
                static_cast<unsigned long long>(f.emptyPolls));
    std::printf("blocks: %zu after the first burst, %zu at the end; room for %zu elements\n",
                f.blocksAfterGrowth, f.blocksAtEnd, f.slotCapacity);
    std::printf(
        "allocations while the first burst grew the queue: %llu; after it: %llu; failed enqueues: %llu\n",
        static_cast<unsigned long long>(f.growthAllocations),
        static_cast<unsigned long long>(f.steadyAllocations),
        static_cast<unsigned long long>(f.failedEnqueues));
    std::printf("strings: %d of 100000 received intact\n", strings);
    std::printf("time: %.2f s\n", seconds);

    bool ok = true;
    auto fail = [&](const char* what)
    {
        std::printf("FAILED: %s\n", what);
        ok = false;
    };
    if (!f.orderOk)
    {
        std::printf("at value %llu: ", static_cast<unsigned long long>(f.firstBad));
        fail("a value was missing, duplicated, reordered or torn");
    }
    if (f.values != total)
        fail("not every value arrived");
    if (f.failedEnqueues != 0)
        fail("an enqueue failed");
    if (f.steadyAllocations != 0)
        fail("memory was allocated after the queue had grown to the largest burst");
    if (f.blocksAtEnd != f.blocksAfterGrowth)
        fail("the queue grew after the largest burst");
    if (f.slotCapacity < static_cast<std::size_t>(maxBurst))
        fail("the grown queue cannot hold the largest burst");
    if (!stringsOk)
        fail("a string arrived damaged or not at all");
    return ok ? 0 : 1;
}
