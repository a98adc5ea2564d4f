#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

// A queue for exactly one producer thread and one consumer thread, without locks.
//
// Elements live in blocks linked in a circle. Each block is a ring of a power-of-two number of
// slots with a front index (next slot to read, advanced by the consumer) and a tail index (next slot
// to write, advanced by the producer); a block of N slots holds N - 1 elements. The producer
// publishes an element by storing the advanced tail with release order after the element is
// completely constructed; the consumer reads the tail with acquire order before it touches the slot,
// and publishes the advanced front with release order only after it has moved the element out and
// destroyed it. Each side keeps a cached copy of the other side's index and refreshes it only when
// the cache says "full" or "empty".
//
// Memory is taken only when every block is full: the new block is twice the largest so far, up to
// the maximum block size given at construction. Once the queue has grown to hold the largest burst
// it is given, the producer never allocates again, so it may run on an audio thread.
//
// Elements are constructed in place in raw storage, moved out by tryDequeue and destroyed there;
// destroying the queue destroys every element still in it and frees every block.
template <typename T> class LockFreeQueue
{
public:
    static constexpr std::size_t kCacheLine = 64;

    // A queue that holds at least `capacity` elements without allocating. `maxBlockSize` (rounded
    // up to a power of two, at least 2) bounds the size of the blocks it grows by. Throws
    // std::bad_alloc when the first blocks cannot be allocated.
    explicit LockFreeQueue(std::size_t capacity = 15, std::size_t maxBlockSize = 512)
    {
        static_assert(offsetof(LockFreeQueue, frontBlock) == 0);
        static_assert(offsetof(LockFreeQueue, tailBlock) == kCacheLine);
        static_assert(offsetof(LockFreeQueue, totalSlots) < 2 * kCacheLine);

        if (capacity > std::numeric_limits<std::size_t>::max() / 4)
            throw std::bad_alloc(); // no memory could hold it

        constexpr std::size_t largestAllowed = std::size_t{1} << 30;
        maximumBlockSize = ceilToPowerOfTwo(maxBlockSize < 2                ? 2
                                            : maxBlockSize > largestAllowed ? largestAllowed
                                                                            : maxBlockSize);
        const std::size_t wanted = ceilToPowerOfTwo(capacity + 1);
        Block* first = nullptr;
        if (wanted == 0 || wanted > maximumBlockSize * 2)
        {
            // Several blocks of the maximum size; one more than strictly needed, because the
            // producer cannot write into the block the consumer is reading from.
            const std::size_t count = (capacity + maximumBlockSize * 2 - 3) / (maximumBlockSize - 1);
            largestBlockSize = maximumBlockSize;
            Block* last = nullptr;
            for (std::size_t i = 0; i < count; ++i)
            {
                Block* block = makeBlock(maximumBlockSize);
                if (!block)
                {
                    if (first)
                    {
                        last->next.store(first, std::memory_order_relaxed);
                        freeRing(first);
                    }
                    throw std::bad_alloc();
                }
                if (!first)
                    first = block;
                else
                    last->next.store(block, std::memory_order_relaxed);
                last = block;
                ++blocks;
                totalSlots += maximumBlockSize;
            }
            last->next.store(first, std::memory_order_relaxed);
        }
        else
        {
            largestBlockSize = wanted;
            first = makeBlock(wanted);
            if (!first)
                throw std::bad_alloc();
            first->next.store(first, std::memory_order_relaxed);
            blocks = 1;
            totalSlots = wanted;
        }
        frontBlock.store(first, std::memory_order_relaxed);
        tailBlock.store(first, std::memory_order_release);
    }

    LockFreeQueue(const LockFreeQueue&) = delete;
    LockFreeQueue& operator=(const LockFreeQueue&) = delete;

    // Both sides must be done with the queue. The acquire loads make the producer's last elements
    // visible to whichever thread destroys it.
    ~LockFreeQueue()
    {
        tailBlock.load(std::memory_order_acquire);
        Block* start = frontBlock.load(std::memory_order_acquire);
        Block* block = start;
        do
        {
            Block* next = block->next.load(std::memory_order_acquire);
            std::size_t index = block->front.load(std::memory_order_acquire);
            const std::size_t end = block->tail.load(std::memory_order_acquire);
            while (index != end)
            {
                block->slot(index)->~T();
                index = (index + 1) & block->mask;
            }
            void* raw = block->rawAllocation;
            block->~Block();
            ::operator delete(raw);
            block = next;
        } while (block != start);
    }

    // Producer side. Answers false, and drops the element, only when a new block was needed and
    // could not be allocated.
    bool enqueue(const T& element) { return insert(element); }
    bool enqueue(T&& element) { return insert(std::move(element)); }

    // Consumer side. Moves the oldest element into `out`; false when the queue is empty.
    bool tryDequeue(T& out)
    {
        Block* block = frontBlock.load(std::memory_order_relaxed);
        std::size_t front = block->front.load(std::memory_order_relaxed);
        if (front != block->cachedTail ||
            front != (block->cachedTail = block->tail.load(std::memory_order_acquire)))
        {
            take(block, front, out);
            return true;
        }
        if (block == tailBlock.load(std::memory_order_acquire))
            return false;

        // The producer has moved on to another block; it may still have written to this one
        // before it did, so look once more.
        block->cachedTail = block->tail.load(std::memory_order_acquire);
        if (front != block->cachedTail)
        {
            take(block, front, out);
            return true;
        }

        // This block is empty and the next one holds the oldest element: the producer wrote into a
        // block before making it the tail block, and it never writes into the front block.
        Block* next = block->next.load(std::memory_order_acquire);
        const std::size_t nextFront = next->front.load(std::memory_order_relaxed);
        next->cachedTail = next->tail.load(std::memory_order_acquire);
        frontBlock.store(next, std::memory_order_release);
        take(next, nextFront, out);
        return true;
    }

    // Consumer side: true when nothing can be dequeued right now.
    bool isEmpty() const
    {
        Block* block = frontBlock.load(std::memory_order_relaxed);
        if (block->front.load(std::memory_order_relaxed) != block->tail.load(std::memory_order_acquire))
            return false;
        // An empty front block with the producer in another block: that block holds elements.
        return block == tailBlock.load(std::memory_order_acquire);
    }

    // Producer-side figures (read them on the producer thread, or while both sides are idle).
    std::size_t blockCount() const { return blocks; }
    std::size_t largestBlock() const { return largestBlockSize; }
    std::size_t maximumBlock() const { return maximumBlockSize; }
    // Elements the blocks can hold together (each block holds one less than its slot count).
    std::size_t slotCapacity() const { return totalSlots - blocks; }

private:
    struct alignas(kCacheLine) Block
    {
        // Consumer's line.
        std::atomic<std::size_t> front{0};
        std::size_t cachedTail{0};
        // Producer's line.
        alignas(kCacheLine) std::atomic<std::size_t> tail{0};
        std::size_t cachedFront{0};
        // Set once when the block is made (next also when a block is linked in after it).
        alignas(kCacheLine) std::atomic<Block*> next{nullptr};
        unsigned char* slots{nullptr};
        std::size_t mask{0};
        void* rawAllocation{nullptr};

        Block(unsigned char* s, std::size_t size, void* raw) : slots(s), mask(size - 1), rawAllocation(raw) {}

        T* slot(std::size_t index) { return std::launder(reinterpret_cast<T*>(slots + index * sizeof(T))); }
    };

    static_assert(offsetof(Block, front) == 0);
    static_assert(offsetof(Block, cachedTail) < kCacheLine);
    static_assert(offsetof(Block, tail) == kCacheLine);
    static_assert(offsetof(Block, cachedFront) < 2 * kCacheLine);
    static_assert(offsetof(Block, next) == 2 * kCacheLine);
    static_assert(offsetof(Block, rawAllocation) < 3 * kCacheLine);
    static_assert(sizeof(Block) == 3 * kCacheLine);

    static constexpr std::size_t slotAlignment = alignof(T) > kCacheLine ? alignof(T) : kCacheLine;

    static std::size_t ceilToPowerOfTwo(std::size_t x)
    {
        std::size_t p = 1;
        while (p < x && p != 0)
            p <<= 1;
        return p; // 0 when x does not fit
    }

    // A block of `size` slots in one allocation: the block's header on its own cache lines, the
    // slots after it. Null when the memory is not there (or the size does not fit).
    static Block* makeBlock(std::size_t size)
    {
        constexpr std::size_t limit = std::numeric_limits<std::size_t>::max();
        const std::size_t header = sizeof(Block) + alignof(Block) - 1;
        if (size == 0 || size > (limit - header - slotAlignment) / sizeof(T))
            return nullptr;
        const std::size_t slotsOffset = (sizeof(Block) + slotAlignment - 1) / slotAlignment * slotAlignment;
        const std::size_t bytes = slotsOffset + size * sizeof(T) + alignof(Block) - 1 +
                                  (slotAlignment > alignof(Block) ? slotAlignment - alignof(Block) : 0);
        void* raw = ::operator new(bytes, std::nothrow);
        if (!raw)
            return nullptr;
        auto address = reinterpret_cast<std::uintptr_t>(raw);
        const std::size_t align = slotAlignment > alignof(Block) ? slotAlignment : alignof(Block);
        address = (address + align - 1) / align * align;
        auto* memory = reinterpret_cast<unsigned char*>(address);
        return new (memory) Block(memory + slotsOffset, size, raw);
    }

    static void freeRing(Block* start)
    {
        Block* block = start;
        do
        {
            Block* next = block->next.load(std::memory_order_relaxed);
            void* raw = block->rawAllocation;
            block->~Block();
            ::operator delete(raw);
            block = next;
        } while (block != start);
    }

    template <typename U> bool insert(U&& element)
    {
        Block* block = tailBlock.load(std::memory_order_relaxed);
        const std::size_t tail = block->tail.load(std::memory_order_relaxed);
        const std::size_t nextTail = (tail + 1) & block->mask;
        if (nextTail != block->cachedFront ||
            nextTail != (block->cachedFront = block->front.load(std::memory_order_acquire)))
        {
            ::new (static_cast<void*>(block->slots + tail * sizeof(T))) T(std::forward<U>(element));
            block->tail.store(nextTail, std::memory_order_release);
            return true;
        }

        Block* next = block->next.load(std::memory_order_relaxed);
        if (next != frontBlock.load(std::memory_order_acquire))
        {
            // Every block between the tail block and the front block is empty; the producer must not
            // enter the front block itself, or the consumer would read newer elements before the
            // older ones in the blocks after it.
            const std::size_t nextTailIndex = next->tail.load(std::memory_order_relaxed);
            next->cachedFront = next->front.load(std::memory_order_acquire);
            ::new (static_cast<void*>(next->slots + nextTailIndex * sizeof(T))) T(std::forward<U>(element));
            next->tail.store((nextTailIndex + 1) & next->mask, std::memory_order_release);
            tailBlock.store(next, std::memory_order_release);
            return true;
        }

        const std::size_t size =
            largestBlockSize >= maximumBlockSize ? largestBlockSize : largestBlockSize * 2;
        Block* fresh = makeBlock(size);
        if (!fresh)
            return false;
        ::new (static_cast<void*>(fresh->slots)) T(std::forward<U>(element));
        fresh->tail.store(1, std::memory_order_relaxed);
        fresh->cachedFront = 0;
        fresh->next.store(next, std::memory_order_relaxed);
        block->next.store(fresh, std::memory_order_release);
        largestBlockSize = size;
        ++blocks;
        totalSlots += size;
        tailBlock.store(fresh, std::memory_order_release);
        return true;
    }

    void take(Block* block, std::size_t front, T& out)
    {
        T* element = block->slot(front);
        out = std::move(*element);
        element->~T();
        block->front.store((front + 1) & block->mask, std::memory_order_release);
    }

    // Consumer's line.
    alignas(kCacheLine) std::atomic<Block*> frontBlock{nullptr};
    // Producer's line.
    alignas(kCacheLine) std::atomic<Block*> tailBlock{nullptr};
    std::size_t largestBlockSize{0};
    std::size_t maximumBlockSize{0};
    std::size_t blocks{0};
    std::size_t totalSlots{0};
};
