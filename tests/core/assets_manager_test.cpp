#include "core/asset_manager_local.h"
#include "core/assets_manager.h"
#include "engine/engine.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

class Window : public engine::Component {};

struct Icon {};

class AssetsManagerTest : public ::testing::Test {
protected:
    AssetsManagerTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe([this](const std::string& m, const std::string&, engine::LogType) { log.push_back(m); });
        engine.RegisterTemplate("ui/ShopWindow", [](engine::GameObject& object) { object.AddComponent<Window>(); });
        engine.RegisterTemplate("ui/Empty", [](engine::GameObject&) {});
        engine.GetResources().Register<Icon>("ui/star", [] { return std::make_shared<Icon>(); });
    }
    size_t Windows() const { return engine.FindObjectsOfType<Window>(true).size(); }
    bool Logged(const std::string& text) const { return std::find(log.begin(), log.end(), text) != log.end(); }

    std::vector<std::string> log;
    engine::Engine engine;
    core::AssetsManager& assets = core::AssetsManager::Create();
    engine::GameObject& canvas = engine.CreateObject("canvas");
};

TEST_F(AssetsManagerTest, TheSingletonServiceIsMadeOnceAndSurvivesSceneChanges) {
    EXPECT_EQ(core::AssetsManager::Instance(), &assets);
    EXPECT_EQ(&core::AssetsManager::Create(), &assets);
    engine.UnloadScene();
    EXPECT_EQ(core::AssetsManager::Instance(), &assets);
}

TEST_F(AssetsManagerTest, CreateInstantiatesTheTemplateUnderTheParent) {
    auto created = assets.Create<Window>("ui/ShopWindow", &canvas);
    EXPECT_TRUE(created.IsPending());
    engine.RunFrames(2);
    ASSERT_TRUE(created.IsResolved());
    Window* window = created.Value();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetGameObject().Parent(), &canvas);
    EXPECT_FALSE(assets.Loader().Cache().Contains("ui/ShopWindow"));

    auto cached = assets.Create<engine::GameObject>("ui/ShopWindow", nullptr, true);
    engine.RunFrames(2);
    ASSERT_NE(cached.Value(), nullptr);
    EXPECT_EQ(cached.Value()->Parent(), nullptr);
    EXPECT_TRUE(assets.Loader().Cache().Contains("ui/ShopWindow"));
    EXPECT_NE(assets.Create<Window>("ui/ShopWindow").Value(), nullptr) << "from the cache, at once";
    EXPECT_EQ(Windows(), 3u);
}

TEST_F(AssetsManagerTest, CreateResolvesNothingWhenItCannotMakeTheInstance) {
    engine::GameObject& doomed = engine.CreateObject("doomed");
    auto orphan = assets.Create<Window>("ui/ShopWindow", &doomed);
    auto missing = assets.Create<Window>("ui/Missing", &canvas);
    auto wrong = assets.Create<Window>("ui/Empty", &canvas);
    auto unnamed = assets.Create<Window>("", &canvas);
    engine.Destroy(doomed);
    engine.RunFrames(2);
    for (const auto& promise : {orphan, missing, wrong, unnamed}) {
        ASSERT_TRUE(promise.IsResolved());
        EXPECT_EQ(promise.Value(), nullptr);
    }
    EXPECT_EQ(Windows(), 0u);
    EXPECT_EQ(canvas.ChildCount(), 0u) << "the instance without a Window is destroyed again";
    EXPECT_TRUE(Logged("[ERROR] path null: True loader null: False"));
}

TEST_F(AssetsManagerTest, CreateSyncUsesOnlyRegisteredTemplates) {
    Window* window = assets.CreateSync<Window>("ui/ShopWindow", &canvas);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetGameObject().Parent(), &canvas);
    EXPECT_EQ(assets.CreateSync<Window>("ui/Missing", &canvas), nullptr);
}

TEST_F(AssetsManagerTest, LocalScopeReleasesOnlyWhatItLoaded) {
    assets.Loader().LoadAndCache<Icon>("ui/star").Done();
    core::AssetManagerLocal scope(assets);
    scope.LoadAndCache<Icon>("ui/star").Done();
    scope.LoadAndCache<core::AssetTemplate>(std::vector<std::string>{"ui/ShopWindow", "ui/ShopWindow"}).Done();
    engine.RunFrames(2);
    EXPECT_EQ(scope.Paths(), (std::vector<std::string>{"ui/star", "ui/ShopWindow"}));
    EXPECT_TRUE(assets.Loader().Cache().Contains("ui/ShopWindow"));
    scope.Unload();
    EXPECT_TRUE(scope.Paths().empty());
    EXPECT_FALSE(assets.Loader().Cache().Contains("ui/ShopWindow"));
    EXPECT_FALSE(assets.Loader().Cache().Contains("ui/star"));
}

TEST_F(AssetsManagerTest, CatalogQueriesReadTheEnginesCatalog) {
    EXPECT_FALSE(assets.HasCatalogKey("ui/star"));
    EXPECT_TRUE(assets.GetAssetsPath("ui/").empty());
    EXPECT_EQ(assets.GetDownloadSizeAsync("ui/star").Value(), -1);
    EXPECT_EQ(core::AssetsManager::GetGlobalURL("img/a.png"), "img/a.png");
}

} // namespace
