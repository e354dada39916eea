/*
 * Tests core::InstancePool, which builds objects from a template and reuses returned ones, and
 * core::PoolObjectList, which keeps one such pool for each key. Rent takes the longest waiting
 * instance or builds a new one, and Return switches an instance off and queues it. The fixture
 * counts how often each template is built, which is how the tests tell reuse from a new instance.
 */
#include "core/instance_pool.h"
#include "core/pool_object_list.h"
#include "engine/engine.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

class Bullet : public engine::Component {};

class PoolsTest : public ::testing::Test {
protected:
    PoolsTest() {
        engine.Log().SetEcho(false);
        for (const char* path : {"fx/bullet", "fx/spark"}) {
            engine.RegisterTemplate(path, [this, path](engine::GameObject& object) {
                // Runs once for each object made from the template, so the count rises on building
                // and not on renting.
                ++built[path];
                object.AddComponent<Bullet>();
            });
        }
        // A template that works but lacks the component the pool looks for.
        engine.RegisterTemplate("fx/plain", [](engine::GameObject&) {});
    }

    engine::Engine engine;
    engine::GameObject& field = engine.CreateObject("field");
    std::map<std::string, int> built;
};

TEST_F(PoolsTest, ReturnedInstanceIsRentedAgainActiveWithoutANewOne) {
    core::InstancePool<Bullet> pool("fx/bullet", &field);
    Bullet* first = pool.Rent();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetGameObject().Parent(), &field);
    pool.Return(*first);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    Bullet* again = pool.Rent();
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->GetGameObject().ActiveSelf());
    EXPECT_EQ(built["fx/bullet"], 1);

    Bullet* second = pool.Rent();
    EXPECT_NE(second, first) << "nothing waiting: a new instance";
    EXPECT_EQ(built["fx/bullet"], 2);
}

TEST_F(PoolsTest, InstancesComeBackFirstInFirstOut) {
    core::InstancePool<Bullet> pool;
    // Init sets up a pool made without arguments, in place of the constructor used elsewhere.
    pool.Init("fx/bullet", &field);
    Bullet* a = pool.Rent();
    Bullet* b = pool.Rent();
    Bullet* c = pool.Rent();
    pool.Return(*b);
    pool.Return(*a);
    pool.Return(*c);
    // The order follows the returns (b, a, c), not the order in which they were first rented. The
    // count of three below shows that nothing new was built.
    EXPECT_EQ(pool.Rent(), b);
    EXPECT_EQ(pool.Rent(), a);
    EXPECT_EQ(pool.Rent(), c);
    EXPECT_EQ(built["fx/bullet"], 3);
}

TEST_F(PoolsTest, DestroyedWaitingInstancesAreSkipped) {
    core::InstancePool<Bullet> pool("fx/bullet", &field);
    Bullet* a = pool.Rent();
    Bullet* b = pool.Rent();
    pool.Return(*a);
    pool.Return(*b);
    // Destroyed while it waits in the pool. Count leaves it out and Rent passes over it, so a
    // caller does not get a dead instance.
    engine.Destroy(a->GetGameObject());
    EXPECT_EQ(pool.Count(), 1u);
    EXPECT_EQ(pool.Rent(), b);
}

TEST_F(PoolsTest, MissingTemplatesGiveNothing) {
    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"no template", ""}, {"unknown template", "fx/none"}, {"template without the component", "fx/plain"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::InstancePool<Bullet> pool(c.path, &field);
        EXPECT_EQ(pool.Rent(), nullptr);
        // Asking twice shows that a failed Rent leaves nothing behind that a later one would hand
        // out.
        EXPECT_EQ(pool.Rent(), nullptr);
    }
    engine.RunFrames(1);
    EXPECT_EQ(field.ChildCount(), 0u) << "an instance without the component is destroyed again";
}

TEST_F(PoolsTest, PoolWhoseParentIsGoneMakesNothing) {
    engine::GameObject& doomed = engine.CreateObject("doomed");
    core::InstancePool<Bullet> pool("fx/bullet", &doomed);
    engine.Destroy(doomed);
    EXPECT_EQ(pool.Rent(), nullptr);
    // The template is not even run, so no object is left without a parent.
    EXPECT_EQ(built["fx/bullet"], 0);
}

class PoolObjectListTest : public PoolsTest {
protected:
    // Turns a key into a template path, with an empty path for "lost", and counts the questions.
    // The counter map is declared after the list, so this may only be called once the fixture is
    // complete, as happens on the first Rent of a key.
    core::PoolObjectList<Bullet, std::string> list{field, [this](const std::string& key) {
                                                       ++asked[key];
                                                       return key == "lost" ? std::string() : "fx/" + key;
                                                   }};
    std::map<std::string, int> asked;
};

TEST_F(PoolObjectListTest, EachKeyHasItsOwnPoolAskedForItsTemplateOnce) {
    Bullet* bullet = list.Rent("bullet");
    Bullet* spark = list.Rent("spark");
    ASSERT_NE(bullet, nullptr);
    ASSERT_NE(spark, nullptr);
    list.Return("bullet", *bullet);
    EXPECT_EQ(list.Rent("bullet"), bullet);
    EXPECT_EQ(asked["bullet"], 1);
    EXPECT_EQ(asked["spark"], 1);

    EXPECT_EQ(list.Rent("lost"), nullptr);
    EXPECT_EQ(list.Rent("lost"), nullptr);
    EXPECT_EQ(asked["lost"], 1) << "the pool stays registered, so the template is not asked again";
    // A key whose template cannot be found still gets a pool, which then keeps giving null.
    EXPECT_TRUE(list.HasPool("lost"));
}

TEST_F(PoolObjectListTest, RentedInstanceIsPutBackUnderTheListParent) {
    engine::GameObject& elsewhere = engine.CreateObject("elsewhere");
    Bullet* bullet = list.Rent("bullet");
    bullet->GetGameObject().SetParent(&elsewhere);
    list.Return("bullet", *bullet);
    // Return leaves the object where its user put it; moving it back under the list's parent
    // happens on the next Rent.
    EXPECT_EQ(bullet->GetGameObject().Parent(), &elsewhere);
    EXPECT_EQ(list.Rent("bullet"), bullet);
    EXPECT_EQ(bullet->GetGameObject().Parent(), &field);
}

TEST_F(PoolObjectListTest, ReturnToAKeyWithoutAPoolLeavesTheItemAlone) {
    engine::GameObject& stray_object = engine.CreateObject("stray");
    Bullet& stray = stray_object.AddComponent<Bullet>();
    // Return does not create a pool for an unknown key, and the item is neither switched off nor
    // moved, so it stays with the caller.
    list.Return("never", stray);
    EXPECT_TRUE(stray_object.ActiveSelf());
    EXPECT_EQ(stray_object.Parent(), nullptr);
    EXPECT_FALSE(list.HasPool("never"));
}

} // namespace
