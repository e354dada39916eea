/*
 * Exercises the monsters' path, the battle's timer queue and the counted lock on bare objects,
 * without a running battle. Path cases set corners by hand or collect them from child objects,
 * then compare positions at chosen lengths. Timer cases move time only through Advance, so the
 * results depend on due times and schedule order and not on a real clock. Lock cases go from one
 * component alone to a holder that finds a new lock after its old one is destroyed.
 */
#include "battle/battle_timers.h"
#include "battle/lock_component.h"
#include "battle/monsters_path.h"
#include "battle/unit_group_base.h"
#include "engine/engine.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

class PathTest : public ::testing::Test {
protected:
    // The path belongs to the fixture's engine, so the returned reference is good only while that
    // engine and the object live.
    battle::MonstersPath& MakePath(std::vector<Vector3> points) {
        auto& path = engine.CreateObject("Path").AddComponent<battle::MonstersPath>();
        path.SetPoints(std::move(points));
        return path;
    }
    engine::Engine engine;
};

TEST_F(PathTest, MeasuresSegmentsAndWrapsOnceAtTheEnd) {
    auto& path = MakePath({{0, 0}, {3, 0}, {3, 4}});
    EXPECT_EQ(path.SegmentLengths(), (std::vector<float>{3.0f, 4.0f}));
    EXPECT_FLOAT_EQ(path.TotalLength(), 7.0f);
    struct Case {
        float length;
        Vector3 expected;
    };
    // Length 5 is 2 past the first segment of 3, so it lies 2 up the second one, at (3, 2). Length
    // 7 still gives the last corner, 8 starts again with the 1 left over, and a negative length is
    // held at the first corner.
    const Case cases[] = {{0, {0, 0}}, {3, {3, 0}}, {5, {3, 2}}, {7, {3, 4}}, {8, {1, 0}}, {-1, {0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const Vector3 at = path.GetPosition(c.length);
        EXPECT_FLOAT_EQ(at.x, c.expected.x);
        EXPECT_FLOAT_EQ(at.y, c.expected.y);
    }
}

TEST_F(PathTest, OnePointPathGivesThatPointForEveryLength) {
    auto& path = MakePath({{2, 5}});
    EXPECT_FLOAT_EQ(path.TotalLength(), 0.0f);
    for (float length : {0.0f, 1.0f, 100.0f}) {
        EXPECT_EQ(path.GetPosition(length), Vector3(2, 5));
    }
}

TEST_F(PathTest, RepeatedCornersNeverGiveNotANumber) {
    // The segments measure 0, 3, 0 and 4. Finding a place inside a segment by dividing by its
    // length would give 0/0 on the empty ones, so lengths 0 and 3, which fall on the doubled
    // corners, matter most here.
    auto& path = MakePath({{0, 0}, {0, 0}, {3, 0}, {3, 0}, {3, 4}});
    EXPECT_FLOAT_EQ(path.TotalLength(), 7.0f);
    for (float length : {0.0f, 1.5f, 3.0f, 5.0f, 7.0f}) {
        SCOPED_TRACE(length);
        const Vector3 at = path.GetPosition(length);
        EXPECT_FALSE(std::isnan(at.x) || std::isnan(at.y));
    }
    EXPECT_EQ(path.GetPosition(0.0f), Vector3(0, 0));
    EXPECT_EQ(path.GetPosition(5.0f), Vector3(3, 2));
}

TEST_F(PathTest, CornersComeFromThePointChildrenInOrder) {
    auto& object = engine.CreateObject("Path");
    for (Vector3 corner : {Vector3(0, 0), Vector3(0, 2), Vector3(1, 2)}) {
        auto& point = engine.CreateObject("p", &object);
        point.GetTransform().SetLocalPosition(corner);
        point.AddComponent<battle::MonstersPathPoint>();
    }
    // Without a MonstersPathPoint this child must add no corner: the total stays 2 + 1 = 3.
    engine.CreateObject("not a corner", &object);
    auto& path = object.AddComponent<battle::MonstersPath>();
    path.CollectPoints();
    EXPECT_FLOAT_EQ(path.TotalLength(), 3.0f);
}

TEST(BattleTimersTest, FireByDueTimeThenByScheduleOrder) {
    battle::BattleTimers timers;
    std::vector<std::string> fired;
    timers.Schedule(0.5, [&] { fired.push_back("b"); });
    timers.Schedule(0.2, [&] { fired.push_back("a"); });
    timers.Schedule(0.5, [&] { fired.push_back("c"); });
    // Due between "a" and "b", so a cancel that failed would show up in the middle of the list.
    const auto cancelled = timers.Schedule(0.3, [&] { fired.push_back("cancelled"); });
    timers.Cancel(cancelled);
    timers.Advance(0.1);
    EXPECT_TRUE(fired.empty());
    // One call passes all the due times; "b" and "c" share 0.5 and must keep the order they were
    // scheduled in.
    timers.Advance(1.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(timers.PendingCount(), 0u);
}

TEST(BattleTimersTest, ATimerScheduledWhileFiringWithNoDelayFiresInTheSameAdvance) {
    battle::BattleTimers timers;
    std::vector<int> fired;
    timers.Schedule(1.0, [&] {
        fired.push_back(1);
        // Already due when it is scheduled, so the running Advance must pick it up; the 0.5 one
        // below has to wait for the next call.
        timers.Schedule(0.0, [&] { fired.push_back(2); });
        timers.Schedule(0.5, [&] { fired.push_back(3); });
    });
    timers.Advance(1.0);
    EXPECT_EQ(fired, (std::vector<int>{1, 2}));
    timers.Advance(1.5);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
}

TEST(LockComponentTest, EachHoldNeedsItsOwnRelease) {
    engine::Engine engine;
    auto& lock = engine.CreateObject("Unit").AddComponent<battle::LockComponent>();
    lock.Lock("a");
    lock.Lock("a");
    // Two holds minus one release leaves one, so the key still locks.
    lock.Unlock("a");
    EXPECT_TRUE(lock.IsLocked());
    EXPECT_TRUE(lock.IsLockedByKey("a"));
    // Releasing a key that was not held must not take a hold away from "a".
    lock.Unlock("b");
    EXPECT_TRUE(lock.IsLocked());
    lock.ClearAllLocks();
    EXPECT_FALSE(lock.IsLocked());
}

TEST(LockComponentTest, AHolderKeepsItsLockUntilItIsDestroyedThenTakesAFreshOne) {
    engine::Engine engine;
    engine::GameObject& object = engine.CreateObject("Group");
    // A lock already on the object is the one the holder takes; none is added beside it.
    auto& existing = object.AddComponent<battle::LockComponent>();
    auto& group = object.AddComponent<battle::UnitGroupBase>();
    battle::LockComponent& first = group.Lock();
    EXPECT_EQ(&first, &existing);
    first.Lock("a");
    EXPECT_EQ(&group.Lock(), &first);
    EXPECT_TRUE(group.Lock().IsLocked());

    engine.Destroy(first);
    battle::LockComponent& second = group.Lock();
    // Compared before a frame runs: once the old lock's memory is given back, its address could be
    // used again and the comparison would mean nothing.
    EXPECT_NE(&second, &first);
    EXPECT_TRUE(second.IsAlive());
    EXPECT_FALSE(second.IsLocked());
    // Once the destroyed lock's memory is gone the holder still reads its new one.
    engine.RunFrames(1);
    second.Lock("b");
    EXPECT_EQ(&group.Lock(), &second);
    EXPECT_TRUE(group.Lock().IsLockedByKey("b"));
}

} // namespace
