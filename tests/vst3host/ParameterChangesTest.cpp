/*
 * Checks the two parameter-change containers a host hands to a plug-in: a queue of (sample offset,
 * value) points for one parameter, and a fixed-capacity list of such queues. The queue tests cover
 * ordering by offset, replacing a point at an equal offset, and the result codes for full storage
 * and bad indices. The list tests cover one queue per parameter id, the capacity limits at both
 * levels, and clear() reusing the same queue objects. pointsOf reads a queue back through its
 * interface, so each expectation compares a whole point list.
 */
#include "ParameterChanges.h"
#include "ComPtr.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace vst3host
{
namespace
{

using namespace Steinberg;
using Point = std::pair<int32, double>;

// Copies every point in index order through getPoint. If a getPoint call failed without writing
// its outputs, the -1 defaults would show up as a stray (-1, -1.0) pair in the compared vector.
std::vector<Point> pointsOf(Vst::IParamValueQueue& queue)
{
    std::vector<Point> points;
    for (int32 i = 0; i < queue.getPointCount(); ++i)
    {
        int32 offset = -1;
        double value = -1.0;
        EXPECT_EQ(queue.getPoint(i, offset, value), kResultOk);
        points.emplace_back(offset, value);
    }
    return points;
}

TEST(ParamValueQueue, KeepsPointsSortedAndReplacesAPointAtTheSameOffset)
{
    // adopt takes over the new object's initial reference, so the queue is released when the
    // ComPtr goes. Capacity 4 leaves room for all three distinct offsets.
    auto queue = ComPtr<ParamValueQueue>::adopt(new ParamValueQueue(4));
    // Sets the parameter id that is read back at the end of the test, here 7.
    queue->reset(7);
    int32 index = -1;
    EXPECT_EQ(queue->addPoint(100, 0.5, index), kResultOk);
    EXPECT_EQ(index, 0);
    // index reports where the point landed after sorting: offset 10 goes before 100, so index is 0
    // and the point at 100 moves to 1.
    EXPECT_EQ(queue->addPoint(10, 0.1, index), kResultOk);
    EXPECT_EQ(index, 0);
    // Offset 50 falls between 10 and 100, so it lands at index 1 and pushes 100 to index 2.
    EXPECT_EQ(queue->addPoint(50, 0.3, index), kResultOk);
    EXPECT_EQ(index, 1);
    // At an existing offset the value becomes 0.9, the count stays at 3, and index names the
    // existing slot 2.
    EXPECT_EQ(queue->addPoint(100, 0.9, index), kResultOk); // replaces
    EXPECT_EQ(index, 2);
    EXPECT_EQ(pointsOf(*queue), (std::vector<Point>{{10, 0.1}, {50, 0.3}, {100, 0.9}}));
    EXPECT_EQ(queue->getParameterId(), 7u);
}

TEST(ParamValueQueue, RefusesWhenFullOrGivenBadArguments)
{
    // With capacity 2, the third distinct offset has to be refused.
    auto queue = ComPtr<ParamValueQueue>::adopt(new ParamValueQueue(2));
    int32 index = -1;
    ASSERT_EQ(queue->addPoint(0, 0.0, index), kResultOk);
    ASSERT_EQ(queue->addPoint(1, 1.0, index), kResultOk);
    // A new offset with both slots taken gives kResultFalse rather than an error code, and the
    // stored points stay as they were.
    EXPECT_EQ(queue->addPoint(2, 0.5, index), kResultFalse);
    EXPECT_EQ(queue->addPoint(1, 0.25, index), kResultOk) << "replacing needs no room";
    // A negative offset is an invalid argument; the queue still holds {0, 0.0} and {1, 0.25}.
    EXPECT_EQ(queue->addPoint(-1, 0.5, index), kInvalidArgument);

    int32 offset = 0;
    double value = 0;
    // Only indices 0 and 1 are valid here, so 2 (one past the count) and -1 are both invalid.
    EXPECT_EQ(queue->getPoint(2, offset, value), kInvalidArgument);
    EXPECT_EQ(queue->getPoint(-1, offset, value), kInvalidArgument);
    EXPECT_EQ(pointsOf(*queue), (std::vector<Point>{{0, 0.0}, {1, 0.25}}));
}

// Each test gets a fresh list with room for 2 parameters of 3 points each, which is small enough
// to reach both limits.
class ParameterChangesTest : public ::testing::Test
{
protected:
    ComPtr<ParameterChanges> changes = ComPtr<ParameterChanges>::adopt(new ParameterChanges(2, 3));
};

TEST_F(ParameterChangesTest, GivesOneQueuePerParameter)
{
    const Vst::ParamID a = 11;
    const Vst::ParamID b = 22;
    int32 index = -1;
    Vst::IParamValueQueue* qa = changes->addParameterData(a, index);
    ASSERT_NE(qa, nullptr);
    EXPECT_EQ(index, 0);
    Vst::IParamValueQueue* qb = changes->addParameterData(b, index);
    ASSERT_NE(qb, nullptr);
    EXPECT_EQ(index, 1);
    // Asking again for parameter a returns the same queue object and its original index, not a
    // second entry.
    EXPECT_EQ(changes->addParameterData(a, index), qa);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(changes->getParameterCount(), 2);
    EXPECT_EQ(changes->getParameterData(1), qb);
    // An out-of-range index gives nullptr instead of an error code.
    EXPECT_EQ(changes->getParameterData(2), nullptr);
    EXPECT_EQ(changes->getParameterData(-1), nullptr);

    const Vst::ParamID c = 33;
    // A third distinct id, with both slots used, returns nullptr and sets index to -1.
    EXPECT_EQ(changes->addParameterData(c, index), nullptr) << "list full";
    EXPECT_EQ(index, -1);
}

TEST_F(ParameterChangesTest, HostSideAddAndLastValue)
{
    // add is the host-side shortcut: it finds or creates the queue for id 5 and inserts the point
    // by its offset.
    ASSERT_EQ(changes->add(5, 64, 0.75), kResultOk);
    ASSERT_EQ(changes->add(5, 0, 0.25), kResultOk);
    double value = -1;
    // lastValue reports the value at the highest offset, not the most recently added one: offset
    // 64 beats offset 0, so the value is 0.75.
    ASSERT_TRUE(changes->lastValue(5, value));
    EXPECT_EQ(value, 0.75);
    // Parameter 6 has no queue, so lastValue returns false.
    EXPECT_FALSE(changes->lastValue(6, value));
    ASSERT_EQ(changes->add(5, 1, 0.5), kResultOk);
    // Points at offsets 0, 1 and 64 fill the queue's capacity of 3, so offset 2 is refused.
    EXPECT_EQ(changes->add(5, 2, 0.5), kResultFalse) << "queue full";
}

TEST_F(ParameterChangesTest, ClearKeepsTheStorageAndHandsOutEmptyQueues)
{
    ASSERT_EQ(changes->add(1, 0, 0.1), kResultOk);
    ASSERT_EQ(changes->add(2, 0, 0.2), kResultOk);
    Vst::IParamValueQueue* first = changes->getParameterData(0);
    // Empties the list but keeps its queue objects for reuse.
    changes->clear();
    EXPECT_EQ(changes->getParameterCount(), 0);

    int32 index = -1;
    // The first queue handed out after clear is the object that held parameter 1, now re-keyed to
    // 9 and holding no points.
    Vst::IParamValueQueue* reused = changes->addParameterData(9, index);
    EXPECT_EQ(reused, first) << "no new queue objects";
    EXPECT_EQ(reused->getParameterId(), 9u);
    EXPECT_EQ(reused->getPointCount(), 0);
    // The capacities given to the constructor survive clear.
    EXPECT_EQ(changes->maxParameters(), 2);
    EXPECT_EQ(changes->maxPointsPerParameter(), 3);
}

} // namespace
} // namespace vst3host
