// Callbacks that change the tree or the routines while the engine walks them: pooled children that move themselves
// out in OnDisable, additions to destroyed objects, frame destructors that start routines.
#include "engine/engine.h"
#include "engine/routine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Handle;
using engine::Routine;

// A pooled item: when it is disabled it goes back to its pool at once, as the game's pools do.
class ReturnsToPool : public Component {
public:
    // The pool is held through a handle, which reads null once its object is destroyed, so an item
    // that outlives its pool stays where it is.
    explicit ReturnsToPool(GameObject& pool) : m_pool(&pool) {}

    int disables = 0;
    int destroys = 0;
    int updates = 0;

protected:
    void OnDisable() override {
        ++disables;
        if (m_pool.Get() != nullptr) {
            // Runs while the engine is still walking the old parent's children, so the list being
            // walked shrinks under the walk.
            GetGameObject().SetParent(m_pool.Get());
        }
    }
    void OnDestroy() override { ++destroys; }
    void Update() override { ++updates; }

private:
    Handle<GameObject> m_pool;
};

class Plain : public Component {
public:
    int awakes = 0;

protected:
    void Awake() override { ++awakes; }
};

// A list of four pooled items and their inactive pool, past their first frame.
struct PooledList {
    explicit PooledList(Engine& engine) : pool(engine.CreateObject("pool")), list(engine.CreateObject("list")) {
        // Switched off before it receives anything, so the items moved in later stay inactive.
        pool.SetActive(false);
        for (int i = 0; i < 4; ++i) {
            GameObject& item = engine.CreateObject("item" + std::to_string(i), &list);
            items.push_back(&item.AddComponent<ReturnsToPool>(pool));
            handles.emplace_back(&item);
        }
        engine.Tick(1.0 / 60.0);
    }

    GameObject& pool;
    GameObject& list;
    std::vector<ReturnsToPool*> items;
    // Parallel to items: one index names the same pooled item in both. The raw pointer stays
    // readable until the tick that frees the item, while the handle reads null as soon as the item
    // is destroyed.
    std::vector<Handle<GameObject>> handles;
};

class ReentrancyTest : public ::testing::Test {
protected:
    ReentrancyTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe([this](const std::string& m, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) {
                errors.push_back(m);
            }
        });
    }

    // Declared before the engine so that it outlives it, since the log subscription writes here.
    // The subscription is made after the scene is built, so only later errors are collected.
    std::vector<std::string> errors;
    Engine engine;
    PooledList scene{engine};
    GameObject& pool = scene.pool;
    GameObject& list = scene.list;
};

// Each item leaves the list as it is disabled. A walk by plain index would reach item 0, then find
// item 2 at index 1 and skip items 1 and 3; exactly one disable on each item shows that none is
// missed or visited twice.
TEST_F(ReentrancyTest, EveryChildOfADeactivatedOrDestroyedObjectIsReachedWhereverItMoves) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        Engine local;
        local.Log().SetEcho(false);
        PooledList pooled(local);
        if (destroy) {
            local.Destroy(pooled.list);
        } else {
            pooled.list.SetActive(false);
        }
        for (size_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(pooled.items[i]->disables, 1);
            EXPECT_EQ(pooled.items[i]->destroys, destroy ? 1 : 0);
            EXPECT_EQ(static_cast<bool>(pooled.handles[i]), !destroy);
        }
        // Destroy only marks the items: until the next tick they still hang in the pool they moved
        // to.
        EXPECT_EQ(pooled.pool.ChildCount(), 4u);
        // Read before the tick, because in the destroy pass that tick frees the item.
        const int updates = pooled.items[1]->updates;
        local.Tick(1.0 / 60.0);
        if (destroy) {
            EXPECT_EQ(pooled.pool.ChildCount(), 0u) << "the moved items are freed where they went";
            EXPECT_EQ(local.Roots().size(), 1u);
        } else {
            EXPECT_EQ(pooled.items[1]->updates, updates) << "a disabled item no longer updates";
        }
    }
}

TEST_F(ReentrancyTest, NothingIsMovedUnderOrAddedToADestroyedObject) {
    GameObject& doomed = engine.CreateObject("doomed");
    GameObject& other = engine.CreateObject("other");
    engine.Destroy(doomed);

    EXPECT_FALSE(other.SetParent(&doomed));
    EXPECT_EQ(other.Parent(), nullptr);
    EXPECT_TRUE(other.IsAlive());

    // AddComponent returns a reference, so even a refused call has to give back a component: it is
    // dead from the start, gets no Awake and reads null through a handle.
    Plain& added = doomed.AddComponent<Plain>();
    EXPECT_FALSE(added.IsAlive());
    EXPECT_EQ(added.awakes, 0);
    EXPECT_EQ(Handle<Plain>(&added).Get(), nullptr);
    EXPECT_EQ(errors.size(), 2u);

    engine.Tick(1.0 / 60.0);
    EXPECT_TRUE(other.IsAlive());
    EXPECT_EQ(engine.Roots().size(), 3u) << "pool, list and other";
}

TEST_F(ReentrancyTest, AnObjectBeingDestroyedTakesNoNewChildOrComponentFromItsCallbacks) {
    class Grabs : public Component {
    public:
        explicit Grabs(GameObject& stray) : m_stray(stray) {}
        // Both flags start true, so the test also fails if OnDestroy does not run.
        bool moved = true;
        bool added_alive = true;

    protected:
        void OnDestroy() override {
            moved = m_stray.SetParent(&GetGameObject());
            added_alive = GetGameObject().AddComponent<Plain>().IsAlive();
        }

    private:
        GameObject& m_stray;
    };
    GameObject& stray = engine.CreateObject("stray");
    Grabs& grabs = list.AddComponent<Grabs>(stray);
    engine.Destroy(list);
    EXPECT_FALSE(grabs.moved);
    EXPECT_FALSE(grabs.added_alive);
    engine.Tick(1.0 / 60.0);
    EXPECT_TRUE(stray.IsAlive());
}

class Host : public Component {};

// Starts more routines on its host when its frame goes.
struct StartsMore {
    Host* host;
    int count;
    int* started;
    ~StartsMore();
};

Routine Idle() {
    co_await engine::WaitFrames(1000);
}

StartsMore::~StartsMore() {
    for (int i = 0; i < count; ++i) {
        // Idle suspends at its wait, so a nonzero id means that the routine was really started and
        // 0 that it was refused.
        if (host->StartRoutine(Idle()) != 0) {
            ++*started;
        }
    }
}

Routine StartsMoreWhenStopped(Host& host, int count, int& started) {
    // Built inside StartRoutine, which runs the body up to the wait. From then on, freeing the
    // suspended frame destroys the guard.
    StartsMore guard{&host, count, &started};
    co_await engine::WaitFrames(1000);
}

TEST(RoutineReentrancyTest, StoppingRoutinesWhoseFramesStartNewOnesStopsEveryOldOne) {
    int started = 0;
    Engine engine;
    engine.Log().SetEcho(false);
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    Host& other = engine.CreateObject("other").AddComponent<Host>();
    for (int i = 0; i < 4; ++i) {
        host.StartRoutine(StartsMoreWhenStopped(other, 4, started));
    }
    // Four routines are stopped and each guard starts four more, 16 in all. They go to the other
    // host, so this call must leave them running.
    host.StopAllRoutines();
    EXPECT_EQ(started, 16);
    EXPECT_EQ(engine.RoutineCount(), 16u) << "the new ones run on the other host";
    other.StopAllRoutines();
    EXPECT_EQ(engine.RoutineCount(), 0u);
}

// The counter lives outside the engine's block because the guards still run while teardown frees
// their frames. Every StartRoutine they make then returns 0.
TEST(RoutineReentrancyTest, NoRoutineStartsWhileTheEngineGoes) {
    int started = 0;
    {
        Engine engine;
        engine.Log().SetEcho(false);
        Host& host = engine.CreateObject("host").AddComponent<Host>();
        for (int i = 0; i < 4; ++i) {
            host.StartRoutine(StartsMoreWhenStopped(host, 4, started));
        }
    }
    EXPECT_EQ(started, 0);
}

} // namespace
