/*
 * Unit tests for LockFreeQueue on a single thread, pinning down how it sizes and adds blocks and
 * how it carries and destroys elements. The constructor takes a starting capacity and a largest
 * block size. With a capacity of 15, the first block has 16 slots and holds 15 values; each later
 * block doubles up to the maximum, and the blocks form a ring that is reused once emptied. A deque
 * serves as the model for random pushes and pops, and Tracked counts live objects to show that
 * dequeue and destruction release elements.
 */
#include "customviews/LockFreeQueue.h"
#include "customviews/CustomViewMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <limits>
#include <new>
#include <random>
#include <string>

namespace
{

// Counts live instances, so a test can see that the queue destroys what it holds.
struct Tracked
{
    // Shared by all instances; a test resets it to 0 before counting.
    static inline int live = 0;
    int id = -1;
    std::string payload;

    Tracked() { ++live; }
    // The payload has over 30 characters, beyond the usual small-string buffer, so moves and
    // destruction handle text held on the heap.
    explicit Tracked(int i) : id(i), payload("element number " + std::to_string(i) + " with a long tail")
    {
        ++live;
    }
    Tracked(const Tracked& other) : id(other.id), payload(other.payload) { ++live; }
    // Every constructor, copy and move included, adds one, and only the destructor takes one away,
    // so live equals the objects not yet destroyed.
    Tracked(Tracked&& other) noexcept : id(other.id), payload(std::move(other.payload)) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    Tracked& operator=(Tracked&&) noexcept = default;
    ~Tracked() { --live; }
};

} // namespace

TEST(LockFreeQueue, FifteenValuesFitTheFirstBlockAndTheSixteenthAllocatesTwiceTheSize)
{
    LockFreeQueue<double> queue(15, 4096);
    EXPECT_EQ(queue.blockCount(), 1u);
    // A capacity of 15 gives a first block of 16 slots, one more than the values it holds.
    EXPECT_EQ(queue.largestBlock(), 16u);
    EXPECT_TRUE(queue.isEmpty());

    for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(queue.enqueue(i));
    EXPECT_EQ(queue.blockCount(), 1u);

    ASSERT_TRUE(queue.enqueue(15));
    EXPECT_EQ(queue.blockCount(), 2u);
    EXPECT_EQ(queue.largestBlock(), 32u);
    // Each block holds one value fewer than it has slots: 15 from the 16-slot block and 31 from
    // the 32-slot one.
    EXPECT_EQ(queue.slotCapacity(), 15u + 31u);

    double out = -1;
    for (int i = 0; i < 16; ++i)
    {
        ASSERT_TRUE(queue.tryDequeue(out));
        EXPECT_EQ(out, i);
    }
    // tryDequeue returns false once all 16 values are out.
    EXPECT_FALSE(queue.tryDequeue(out));
    EXPECT_TRUE(queue.isEmpty());
}

TEST(LockFreeQueue, BlocksDoubleUpToTheMaximumSize)
{
    LockFreeQueue<int> queue(15, 32);
    // 15 + 31 × 3 = 108 values exactly fill the first block and three blocks of the maximum size.
    for (int i = 0; i < 15 + 31 + 31 + 31; ++i)
        ASSERT_TRUE(queue.enqueue(i));
    EXPECT_EQ(queue.blockCount(), 4u); // 16, 32, 32, 32
    EXPECT_EQ(queue.largestBlock(), 32u);
    // The 109th value needs a fifth block, which stays at the maximum of 32.
    ASSERT_TRUE(queue.enqueue(-1));
    EXPECT_EQ(queue.blockCount(), 5u);
    EXPECT_EQ(queue.largestBlock(), 32u);
}

TEST(LockFreeQueue, MaximumBlockSizeIsAPowerOfTwoOfAtLeastTwoAndAnImpossibleCapacityThrows)
{
    // The maximum is rounded up to a power of two: 100 becomes 128, and 0 is raised to the floor
    // of 2.
    EXPECT_EQ(LockFreeQueue<int>(15, 100).maximumBlock(), 128u);
    EXPECT_EQ(LockFreeQueue<int>(15, 0).maximumBlock(), 2u);
    // A capacity of 0 and a maximum of 1 still give a working queue that grows to take ten values
    // in order.
    LockFreeQueue<int> tiny(0, 1);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(tiny.enqueue(i));
    int out = -1;
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_TRUE(tiny.tryDequeue(out));
        EXPECT_EQ(out, i);
    }
    // A capacity whose slot count cannot be allocated makes the constructor throw std::bad_alloc
    // instead of building a queue.
    EXPECT_THROW(LockFreeQueue<int>(std::numeric_limits<std::size_t>::max()), std::bad_alloc);
}

TEST(LockFreeQueue, ALargeCapacityStartsWithSeveralBlocksOfTheMaximumSize)
{
    // 100 needs 128 slots, more than twice the maximum of 32: (100 + 64 - 3) / 31 = 5 blocks of 32.
    LockFreeQueue<int> queue(100, 32);
    EXPECT_EQ(queue.blockCount(), 5u);
    EXPECT_EQ(queue.largestBlock(), 32u);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(queue.enqueue(i));
    // The starting blocks already hold all 100 values, so none is added.
    EXPECT_EQ(queue.blockCount(), 5u);
    int out = -1;
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_TRUE(queue.tryDequeue(out));
        ASSERT_EQ(out, i);
    }
    EXPECT_FALSE(queue.tryDequeue(out));
}

// Random pushes and pops against a plain deque: order across block boundaries while the producer
// walks on into emptied blocks of the ring and the consumer follows it.
TEST(LockFreeQueue, KeepsOrderAcrossBlocksAndReusesTheRing)
{
    LockFreeQueue<uint32_t> queue(15, 64);
    std::deque<uint32_t> model;
    std::mt19937 random(1234);
    uint32_t next = 0;

    // Pushes, then pops; a pop must succeed exactly when the model holds something, and a failed
    // ASSERT leaves only the lambda.
    auto step = [&](int pushes, int pops)
    {
        for (int i = 0; i < pushes; ++i)
        {
            ASSERT_TRUE(queue.enqueue(next));
            model.push_back(next++);
        }
        for (int i = 0; i < pops; ++i)
        {
            uint32_t out = 0;
            const bool got = queue.tryDequeue(out);
            ASSERT_EQ(got, !model.empty());
            if (!got)
                break;
            ASSERT_EQ(out, model.front());
            model.pop_front();
        }
    };

    for (int round = 0; round < 3000; ++round)
    {
        const int content = static_cast<int>(model.size());
        // Pushes are capped so that the content stays at most 200, and pops may reach content +
        // pushes, which empties the queue now and then.
        const int pushes = std::uniform_int_distribution<int>(0, std::max(0, 200 - content))(random);
        step(pushes, std::uniform_int_distribution<int>(0, content + pushes)(random));
        // An ASSERT inside step returns only from the lambda, so the loop checks for a fatal
        // failure itself.
        if (testing::Test::HasFatalFailure())
            return;
    }
    // One pop more than the model holds checks that the empty queue reports it.
    step(0, static_cast<int>(model.size()) + 1);
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_GT(next, 100000u);
    // More than 100000 values with fewer than 10 blocks shows that the ring reuses its blocks
    // instead of adding one each time it wraps.
    EXPECT_LT(queue.blockCount(), 10u);
}

// Once the queue has held a burst, later bursts of at most that size never allocate, wherever in
// the ring the previous burst left the indices.
TEST(LockFreeQueue, StopsGrowingOnceItHoldsTheLargestBurst)
{
    LockFreeQueue<uint32_t> queue(15, 64);
    std::mt19937 random(99);
    uint32_t next = 0, expected = 0;
    auto burst = [&](int size)
    {
        for (int i = 0; i < size; ++i)
            ASSERT_TRUE(queue.enqueue(next++));
        uint32_t out = 0;
        while (queue.tryDequeue(out))
            ASSERT_EQ(out, expected++);
        ASSERT_EQ(expected, next);
    };

    // The first burst of 150 grows the queue; its block count becomes the ceiling for every later
    // burst of 1 to 150.
    burst(150);
    const std::size_t grown = queue.blockCount();
    EXPECT_GT(grown, 1u);
    EXPECT_GE(queue.slotCapacity(), 150u);
    // Stops at the first fatal failure, since an ASSERT returns only from burst.
    for (int round = 0; round < 500 && !testing::Test::HasFatalFailure(); ++round)
        burst(std::uniform_int_distribution<int>(1, 150)(random));
    EXPECT_EQ(queue.blockCount(), grown);
}

TEST(LockFreeQueue, CarriesWholeRecordsWithTheirStrings)
{
    LockFreeQueue<CustomViewMessage> queue(15, 32);
    for (int i = 0; i < 40; ++i)
    {
        CustomViewMessage message;
        message.messageCode = static_cast<uint32_t>(i);
        // Fields vary per element so that a mix-up between slots shows; odd elements are copied
        // in, even ones moved.
        message.userFlag2 = (i % 2) != 0;
        message.messageValue = i * 0.25;
        message.queryText = "a query long enough to live on the heap, number " + std::to_string(i);
        message.replyText = std::string(static_cast<std::size_t>(i), 'r');
        // replyView only needs an address that can be recognised; the queue's own is used.
        message.replyView = &queue;
        if (i % 2)
            ASSERT_TRUE(queue.enqueue(message));
        else
            ASSERT_TRUE(queue.enqueue(std::move(message)));
    }
    CustomViewMessage out;
    for (int i = 0; i < 40; ++i)
    {
        ASSERT_TRUE(queue.tryDequeue(out));
        EXPECT_EQ(out.messageCode, static_cast<uint32_t>(i));
        // userFlag1 is never set, so this expects its default to arrive as true.
        EXPECT_TRUE(out.userFlag1);
        EXPECT_EQ(out.userFlag2, (i % 2) != 0);
        EXPECT_EQ(out.messageValue, i * 0.25);
        EXPECT_EQ(out.queryText, "a query long enough to live on the heap, number " + std::to_string(i));
        EXPECT_EQ(out.replyText, std::string(static_cast<std::size_t>(i), 'r'));
        EXPECT_EQ(out.replyView, &queue);
    }
    EXPECT_FALSE(queue.tryDequeue(out));
}

TEST(LockFreeQueue, DequeueDestroysTheSlotAndDestructionDestroysWhatIsLeft)
{
    Tracked::live = 0;
    {
        LockFreeQueue<Tracked> queue(15, 16);
        for (int i = 0; i < 50; ++i) // spans four blocks
            ASSERT_TRUE(queue.enqueue(Tracked(i)));
        // The Tracked(i) temporaries are gone by now, so the 50 live objects are the ones the
        // queue holds.
        EXPECT_EQ(Tracked::live, 50);
        {
            Tracked out;
            for (int i = 0; i < 20; ++i)
            {
                // Each dequeue moves the value into out and must destroy the slot it leaves, so
                // live falls by one per call.
                ASSERT_TRUE(queue.tryDequeue(out));
                EXPECT_EQ(out.id, i);
            }
            EXPECT_EQ(Tracked::live, 31); // 30 queued and `out`
        }
        // Leaving the inner block destroys out.
        EXPECT_EQ(Tracked::live, 30);
    }
    // The queue's destructor destroys the 30 elements still held.
    EXPECT_EQ(Tracked::live, 0);
}
