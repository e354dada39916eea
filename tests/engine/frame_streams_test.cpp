/*
 * Drives an Engine by hand, frame by frame, to pin when its streams emit, when subscriptions end
 * and how pooled objects are reused. The stream tests subscribe, advance a known number of frames
 * and compare what was heard. A handle may be dropped without ending its subscription, which can
 * then run on until its engine goes.
 */
#include "engine/dispose_on_destroy.h"
#include "engine/engine.h"
#include "engine/object_pool.h"
#include "engine/subject.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <vector>

namespace {

using engine::Engine;

void Frame(Engine& e) {
    e.Tick(1.0 / 60.0);
}

TEST(FrameStreamsTest, EveryUpdateStartsOnTheNextFrame) {
    Engine e;
    std::vector<long long> frames;
    auto sub = e.Streams().EveryUpdate().Subscribe([&](const long long& f) { frames.push_back(f); });
    Frame(e);
    Frame(e);
    sub.Dispose();
    Frame(e);
    EXPECT_EQ(frames, (std::vector<long long>{1, 2}));
}

TEST(FrameStreamsTest, SubscribingDuringAFrameWaitsForTheNext) {
    Engine e;
    struct Subscriber : engine::Component {
        std::vector<long long>* heard = nullptr;
        bool done = false;
        void Update() override {
            if (!done) {
                done = true;
                // Subscribed inside frame 1, so the first number heard is 2.
                GetEngine().Streams().EveryUpdate().Subscribe([this](const long long& f) { heard->push_back(f); });
            }
        }
    };
    std::vector<long long> heard;
    e.CreateObject("s").AddComponent<Subscriber>().heard = &heard;
    Frame(e); // Start, then the Update that subscribes
    EXPECT_TRUE(heard.empty());
    Frame(e);
    EXPECT_EQ(heard, (std::vector<long long>{2}));
}

TEST(FrameStreamsTest, NextFrameFiresOnce) {
    Engine e;
    int calls = 0;
    e.Streams().NextFrame().Subscribe([&](const engine::Unit&) { ++calls; });
    Frame(e);
    Frame(e);
    EXPECT_EQ(calls, 1);
}

TEST(FrameStreamsTest, IntervalTicksOnUnscaledTimeOnePeriodAfterSubscribe) {
    Engine e;
    e.SetTimeScale(0.0f);
    std::vector<long long> ticks;
    auto sub = e.Streams().Interval(0.5).Subscribe([&](const long long& n) { ticks.push_back(n); });
    // 30 frames of 1/60 s make up the 0.5 s period, so 29 stay silent and the 30th brings tick 0;
    // the next 60 bring ticks 1 and 2. The time scale is zero throughout, so scaled time would
    // never get there.
    e.RunFrames(29);
    EXPECT_TRUE(ticks.empty());
    e.RunFrames(1);
    EXPECT_EQ(ticks, (std::vector<long long>{0}));
    e.RunFrames(60);
    EXPECT_EQ(ticks, (std::vector<long long>{0, 1, 2}));
    sub.Dispose();
    e.RunFrames(60);
    EXPECT_EQ(ticks.size(), 3u);
    EXPECT_EQ(e.Streams().IntervalCount(), 0u);
}

TEST(FrameStreamsTest, IntervalDisposedInsideItsHandlerStops) {
    Engine e;
    int calls = 0;
    // Declared before the subscription so that the handler can capture it; the handler first runs
    // in a later frame, when sub already holds the handle.
    engine::Disposable sub;
    sub = e.Streams().Interval(0.0).Subscribe([&](const long long&) {
        ++calls;
        sub.Dispose();
    });
    e.RunFrames(5);
    EXPECT_EQ(calls, 1);
}

TEST(FrameStreamsTest, IntervalsCountAsLiveSubscriptionsUntilTheyEnd) {
    const std::size_t baseline = engine::LiveSubscriptionCount();
    {
        Engine e;
        // Taken after construction, so whatever the engine itself subscribes stays out of the sum.
        const std::size_t with_engine = engine::LiveSubscriptionCount();
        engine::Disposable disposed = e.Streams().Interval(1.0).Subscribe([](const long long&) {});
        engine::Disposable self_ending;
        self_ending = e.Streams().Interval(0.0).Subscribe([&self_ending](const long long&) { self_ending.Dispose(); });
        e.Streams().Interval(1.0).Subscribe([](const long long&) {});
        EXPECT_EQ(engine::LiveSubscriptionCount(), with_engine + 3);
        disposed.Dispose();
        // A second Dispose must not lower the count again.
        disposed.Dispose();
        Frame(e);
        Frame(e);
        // Of the three, one was disposed and one ended itself in a frame; the one with the dropped
        // handle is left.
        EXPECT_EQ(engine::LiveSubscriptionCount(), with_engine + 1);
    }
    EXPECT_EQ(engine::LiveSubscriptionCount(), baseline) << "the engine's streams end the intervals left running";
}

TEST(AddToTest, SubscriptionEndsWithItsObject) {
    Engine e;
    auto& o = e.CreateObject("view");
    int calls = 0;
    engine::AddTo(e.Streams().EveryUpdate().Subscribe([&](const long long&) { ++calls; }), o);
    Frame(e);
    Frame(e);
    e.Destroy(o);
    Frame(e);
    EXPECT_EQ(calls, 2);

    auto& inactive = e.CreateObject("inactive");
    inactive.SetActive(false);
    // AddTo hands the subscription back, so its end can be observed after the object is gone.
    auto sub = engine::AddTo(e.Streams().EveryUpdate().Subscribe([](const long long&) {}), inactive);
    e.Destroy(inactive);
    Frame(e); // frees the never-awoken holder, and the subscription with it
    EXPECT_TRUE(sub.IsDisposed());
}

class Bullet : public engine::Component {};

class BulletPool : public engine::ObjectPool<Bullet> {
public:
    explicit BulletPool(Engine& e) : m_engine(e) {}
    int created = 0;

protected:
    // Called by the pool when it has no instance to hand out; the counter tells fresh instances
    // from reused ones.
    Bullet& CreateInstance() override {
        ++created;
        return m_engine.CreateObject("bullet").AddComponent<Bullet>();
    }

private:
    // Borrowed: the engine must still exist whenever the pool needs a new instance.
    Engine& m_engine;
};

TEST(ObjectPoolTest, RentsReturnedInstancesFirstInFirstOut) {
    Engine e;
    BulletPool pool(e);
    Bullet& a = pool.Rent();
    Bullet& b = pool.Rent();
    EXPECT_EQ(pool.created, 2);
    pool.Return(a);
    pool.Return(b);
    EXPECT_FALSE(a.GetGameObject().ActiveSelf());
    // The first one returned comes out first, and Rent switches its object on again after Return
    // had switched it off.
    EXPECT_EQ(&pool.Rent(), &a);
    EXPECT_TRUE(a.GetGameObject().ActiveSelf());
    EXPECT_EQ(&pool.Rent(), &b);
    EXPECT_EQ(pool.created, 2);

    pool.Return(a);
    e.Destroy(a.GetGameObject());
    pool.Rent(); // the destroyed one is skipped
    EXPECT_EQ(pool.created, 3);
    pool.Preload(2);
    // Count covers the instances waiting in the pool: of the rented ones none is included, just
    // the two preloaded.
    EXPECT_EQ(pool.Count(), 2u);
    pool.Clear();
    EXPECT_EQ(pool.Count(), 0u);
}

} // namespace
