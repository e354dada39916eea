/*
 * Checks the Singleton base: Create returns the live instance, adopts one already placed in the
 * scene, or makes a new object that survives scene loads. Instance only looks and may be null. The
 * fixture collects log messages, because the tests tell these paths apart by what is logged.
 */
#include "foundation/singleton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class Bus : public foundation::Singleton<Bus> {};
class Placed : public foundation::Singleton<Placed> {};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe(
            [this](const std::string& m, const std::string&, engine::LogType) { lines.push_back(m); });
    }
    // Members are destroyed in reverse order, so declaring this before the engine keeps it alive
    // for the log subscriber that writes to it.
    std::vector<std::string> lines;
    engine::Engine engine;
};

TEST_F(SingletonTest, CreateMakesOneSurvivingInstanceAndLogsOnce) {
    EXPECT_EQ(Bus::Instance(), nullptr);
    Bus& first = Bus::Create();
    Bus& second = Bus::Create();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Bus::Instance(), &first);
    EXPECT_EQ(first.GetGameObject().Name(), "(singleton) (anonymous namespace)::Bus");
    EXPECT_TRUE(first.GetGameObject().IsDontDestroyOnLoad());
    // The second Create found the instance and logged nothing.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("(singleton) (anonymous namespace)::Bus"), std::string::npos);

    engine.Destroy(first.GetGameObject());
    // Instance is null right after Destroy, without a Tick in between.
    EXPECT_EQ(Bus::Instance(), nullptr);
    Bus& third = Bus::Create();
    EXPECT_TRUE(third.IsAlive());
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(SingletonTest, FindsAnInstancePlacedInTheScene) {
    auto& placed = engine.CreateObject("Placed").AddComponent<Placed>();
    EXPECT_EQ(&Placed::Create(), &placed);
    EXPECT_EQ(lines.back(), "[Singleton] Using instance already created: Placed");
    engine.Destroy(placed.GetGameObject());
    engine.Tick(1.0 / 60.0);

    engine.CreateObject("a").AddComponent<Placed>();
    engine.CreateObject("b").AddComponent<Placed>();
    Placed& kept = Placed::Create();
    // With two placed instances, the one created first is kept and the conflict is logged, not
    // thrown.
    EXPECT_EQ(kept.GetGameObject().Name(), "a");
    EXPECT_EQ(lines.back(), "Something went really wrong  - there should never be more than 1 singleton! "
                            "Reopening the scene might fix it.");
}

} // namespace
