// The loading art: one of its templates at random, or all in turn a second each.
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "foundation/game_hooks.h"
#include "foundation/utils_timing.h"
#include "hud/loading_screen_spawner.h"

#include <gtest/gtest.h>

namespace {

using hud::LoadingScreenSpawner;

// Covers random choice with a single template and the full sequence with three. The Hooks() table
// and the main container are reached through static calls, so the constructor sets them and the
// destructor puts them back for the next test.
class LoadingScreenSpawnerTest : public ::testing::Test {
protected:
    LoadingScreenSpawnerTest() {
        engine.Log().SetEcho(false);
        engine.SetClock(std::make_unique<engine::ManualClock>(1700000000000LL, 0));
        // Text comes back as its key, so a title set from "title_Art1" reads exactly that in the
        // assertions.
        foundation::Hooks().localize = [](std::string_view key, const std::vector<std::string>&) {
            return std::string(key);
        };
        // The lambda copies the pointer, not the characters. That works because the names are
        // string literals, which outlive both the loop and the later instantiation.
        for (const char* name : {"Art1", "Art2", "Art3"}) {
            engine.RegisterTemplate(std::string("Loading/") + name, [name](engine::GameObject& root) {
                engine::GameObject& title = root.GetEngine().CreateObject("Title", &root);
                auto& text = title.AddComponent<engine::RichText>();
                root.AddComponent<hud::LoadingScreenSpawnPrefab>().SetTitle(&text, std::string("title_") + name);
            });
        }
        host = &engine.CreateObject("Host").AddComponent<LoadingScreenSpawner>(7);
        foundation::Utils::SetMainContainer(host);
    }
    ~LoadingScreenSpawnerTest() override {
        // Runs before the members are destroyed, so the static container pointer is gone before
        // the engine takes the host down with it.
        foundation::Utils::SetMainContainer(nullptr);
        foundation::Hooks() = foundation::GameHooks{};
    }
    std::string Title(const engine::GameObject* art) const {
        return art != nullptr ? art->Find("Title")->GetComponent<engine::RichText>()->Text() : "";
    }
    // Skips children that are no longer alive but may still be listed under the host.
    size_t Children() const {
        size_t alive = 0;
        for (size_t i = 0; i < host->GetGameObject().ChildCount(); ++i) {
            alive += host->GetGameObject().Child(i)->IsAlive() ? 1 : 0;
        }
        return alive;
    }

    engine::Engine engine;
    LoadingScreenSpawner* host = nullptr;
};

TEST_F(LoadingScreenSpawnerTest, WithOneTemplateTheSameInstanceIsActivatedAgain) {
    EXPECT_EQ(host->CurrentPrefab(), nullptr);
    host->SpawnNext();
    EXPECT_EQ(host->CurrentPrefab(), nullptr) << "no templates, nothing";
    host->SetPrefabs({"Loading/Art1"});
    host->SpawnNext();
    engine::GameObject* first = host->CurrentPrefab();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Title(first), "title_Art1");
    // Switching the instance off first lets the next check tell reactivation of the same object
    // from doing nothing.
    first->SetActive(false);
    host->SpawnNext();
    EXPECT_EQ(host->CurrentPrefab(), first);
    EXPECT_TRUE(first->ActiveSelf());
    engine.RunFrames(1);
    EXPECT_EQ(Children(), 1u);
}

TEST_F(LoadingScreenSpawnerTest, ShowAllOfThreeEndsOnTheThirdAfterThreeSeconds) {
    EXPECT_TRUE(host->ShowAll().IsResolved()) << "no templates: at once";
    host->SetPrefabs({"Loading/Art1", "Loading/Art2", "Loading/Art3"});
    engine::Promise<void> shown = host->ShowAll();
    EXPECT_EQ(Title(host->CurrentPrefab()), "title_Art1");
    // The checks fall at 66, 126 and 186 frames. At sixty frames a second that is just past the
    // switches at 60, 120 and 180, so six frames of slack keep rounding from deciding the result.
    engine.RunFrames(66);
    EXPECT_EQ(Title(host->CurrentPrefab()), "title_Art2");
    engine.RunFrames(60);
    EXPECT_EQ(Title(host->CurrentPrefab()), "title_Art3");
    EXPECT_TRUE(shown.IsPending());
    engine.RunFrames(60);
    EXPECT_TRUE(shown.IsResolved());
    EXPECT_EQ(Title(host->CurrentPrefab()), "title_Art3");
    EXPECT_EQ(Children(), 1u) << "each earlier instance was destroyed";
}

} // namespace
