/*
 * Runs core::AssetsLoader against a real engine whose assets are small fakes, and checks what its
 * callers see. Loads finish only as frames run, so a typical test starts some loads, steps the
 * engine with Frames and then looks at the promises, the cache and the per-path counters in
 * engine_loads. AddIcon supplies built-in assets, while BundleCatalog stands in for a catalog that
 * redirects addresses to other paths. Catalog tests must install it before they ask for a path.
 */
#include "core/assets_loader.h"
#include "engine/content_catalog.h"
#include "engine/engine.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Icon {
    std::string name;
};
struct Clip {};

// Knows the paths it was given and places them under "bundle/".
class BundleCatalog : public engine::ContentCatalog {
public:
    explicit BundleCatalog(std::vector<std::string> keys) : m_keys(std::move(keys)) {}
    // A null resolved_path only asks whether the address is known. On a miss the output string is
    // left untouched.
    bool Locate(std::string_view address, std::string* resolved_path) const override {
        for (const auto& key : m_keys) {
            if (key == address) {
                if (resolved_path) {
                    *resolved_path = "bundle/" + key;
                }
                return true;
            }
        }
        return false;
    }
    // Keys come back in the order given, duplicates included; the test of window registration
    // depends on that order.
    std::vector<std::string> Keys() const override { return m_keys; }

private:
    std::vector<std::string> m_keys;
};

class AssetsLoaderTest : public ::testing::Test {
protected:
    AssetsLoaderTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe([this](const std::string& m, const std::string&, engine::LogType) { log.push_back(m); });
    }

    // A built-in icon whose factory counts the loads that reached the engine.
    void AddIcon(const std::string& path, bool delivers = true) {
        // The path is captured by value because the factory runs long after AddIcon has returned.
        engine.GetResources().Register<Icon>(path, [this, path, delivers]() -> std::shared_ptr<Icon> {
            // Counted before the result is chosen, so failed deliveries count as engine loads too.
            ++engine_loads[path];
            return delivers ? std::make_shared<Icon>(Icon{path}) : nullptr;
        });
    }
    void Frames(int n) { engine.RunFrames(n); }

    engine::Engine engine;
    // Members are built in declaration order: the engine has to exist before it can create the
    // host, and the host before the loader takes it.
    engine::Component& host = engine.CreateObject("host").AddComponent<engine::Component>();
    core::AssetsLoader loader{host};
    std::map<std::string, int> engine_loads;
    std::vector<std::string> log;
};

TEST_F(AssetsLoaderTest, CallersOfOnePathShareOneEngineLoad) {
    AddIcon("ui/star");
    std::vector<float> first_progress;
    std::vector<float> second_progress;
    auto first = loader.Load<Icon>("ui/star", [&](float p) { first_progress.push_back(p); });
    // No frame has run since the first call, so this request finds that load still in flight and
    // joins it.
    auto second = loader.Load<Icon>("ui/star", [&](float p) { second_progress.push_back(p); });
    EXPECT_TRUE(loader.IsLoading("ui/star"));
    EXPECT_TRUE(first.IsPending());
    Frames(2);
    ASSERT_TRUE(first.IsResolved());
    ASSERT_TRUE(second.IsResolved());
    ASSERT_NE(first.Value(), nullptr);
    EXPECT_EQ(first.Value(), second.Value());
    EXPECT_EQ(engine_loads["ui/star"], 1);
    EXPECT_FALSE(loader.IsLoading("ui/star"));
    ASSERT_FALSE(first_progress.empty());
    EXPECT_FLOAT_EQ(first_progress.back(), 1.0f);
    EXPECT_TRUE(second_progress.empty()) << "only the first caller's progress is reported";
}

TEST_F(AssetsLoaderTest, CachedAssetAnswersAtOnceUntilUnloadAll) {
    AddIcon("ui/star");
    auto cached = loader.LoadAndCache<Icon>("ui/star");
    Frames(2);
    ASSERT_TRUE(cached.IsResolved());

    auto again = loader.Load<Icon>("ui/star");
    ASSERT_TRUE(again.IsResolved()) << "a cache hit resolves before Load returns";
    EXPECT_EQ(again.Value(), cached.Value());
    // The type mismatch is answered from the cache with null and does not start a new load, which
    // is why the counter below is still 1.
    EXPECT_EQ(loader.Load<Clip>("ui/star").Value(), nullptr) << "a cached asset of another type reads as nothing";
    EXPECT_EQ(engine_loads["ui/star"], 1);

    loader.UnloadAll().Done();
    // With the cache emptied the same path is pending again and reaches the engine a second time.
    auto after_unload = loader.Load<Icon>("ui/star");
    EXPECT_TRUE(after_unload.IsPending());
    Frames(2);
    EXPECT_NE(after_unload.Value(), nullptr);
    EXPECT_EQ(engine_loads["ui/star"], 2);
}

TEST_F(AssetsLoaderTest, FailedCachingLoadIsTriedAgainNextTime) {
    // Nothing is registered at this path yet. The promise still resolves, with null, so callers
    // have to test the value.
    auto missing = loader.LoadAndCache<Icon>("ui/late");
    Frames(2);
    ASSERT_TRUE(missing.IsResolved());
    EXPECT_EQ(missing.Value(), nullptr);
    EXPECT_FALSE(loader.Cache().Contains("ui/late"));

    AddIcon("ui/late");
    auto retried = loader.LoadAndCache<Icon>("ui/late");
    EXPECT_TRUE(retried.IsPending()) << "nothing was cached for the failed load";
    Frames(2);
    ASSERT_NE(retried.Value(), nullptr);
    EXPECT_EQ(retried.Value()->name, "ui/late");
    EXPECT_TRUE(loader.Cache().Contains("ui/late"));
}

TEST_F(AssetsLoaderTest, ListLoadReportsProgressInFinishOrder) {
    AddIcon("a");
    AddIcon("b");
    // "a" needs three frames and "b" one, so "b" finishes first although it is listed second.
    engine.GetResources().SetLoadFrames("a", 3);
    engine.GetResources().SetLoadFrames("b", 1);
    std::vector<float> progress;
    auto all =
        loader.Load<Icon>(std::vector<std::string>{"a", "b", "missing"}, [&](float p) { progress.push_back(p); });
    Frames(5);
    ASSERT_TRUE(all.IsResolved());
    // Each finished path adds a third whatever its place in the list, and a failed one counts as
    // well. The fourth value is a closing 1.0 for the whole list; an empty list gets one 1.0 too.
    const std::vector<float> expected{1.0f / 3.0f, 2.0f / 3.0f, 1.0f, 1.0f};
    EXPECT_EQ(progress, expected);
    const auto& assets = all.Value();
    ASSERT_EQ(assets.size(), 3u);
    EXPECT_NE(assets.at("a"), nullptr);
    // at() throws on an absent key, so a failed path must stay in the result map with a null
    // asset.
    EXPECT_EQ(assets.at("missing"), nullptr);

    progress.clear();
    auto none = loader.Load<Icon>(std::vector<std::string>{}, [&](float p) { progress.push_back(p); });
    EXPECT_TRUE(none.IsResolved());
    EXPECT_EQ(progress, std::vector<float>{1.0f});
}

TEST_F(AssetsLoaderTest, ListCachingLoadKeepsOnlyWhatLoaded) {
    AddIcon("a");
    auto all = loader.LoadAndCache<Icon>(std::vector<std::string>{"a", "missing"});
    Frames(2);
    ASSERT_TRUE(all.IsResolved());
    EXPECT_TRUE(loader.Cache().Contains("a"));
    EXPECT_FALSE(loader.Cache().Contains("missing"));
    // No BundleCatalog is installed here, so this call also evicts assets that came from the
    // built-in resources.
    loader.UnloadCatalogAsset(std::vector<std::string>{"a"});
    EXPECT_FALSE(loader.Cache().Contains("a"));
}

TEST_F(AssetsLoaderTest, CatalogPathIsTriedTwiceWithoutFallingBack) {
    engine.SetCatalog(std::make_unique<BundleCatalog>(std::vector<std::string>{"ui/broken", "ui/good"}));
    AddIcon("ui/broken");               // built in as well: must not be used
    AddIcon("bundle/ui/broken", false); // the catalog's copy fails every time
    AddIcon("bundle/ui/good");
    auto broken = loader.Load<Icon>("ui/broken");
    auto good = loader.Load<Icon>("ui/good");
    // Two attempts run one after the other, so this needs more frames than a single load.
    Frames(6);
    ASSERT_TRUE(broken.IsResolved());
    EXPECT_EQ(broken.Value(), nullptr);
    // One try plus one retry at the resolved path, and none at the built-in path of the same name.
    EXPECT_EQ(engine_loads["bundle/ui/broken"], 2);
    EXPECT_EQ(engine_loads["ui/broken"], 0);
    ASSERT_NE(good.Value(), nullptr);
    EXPECT_EQ(good.Value()->name, "bundle/ui/good");
    // Handles are filed under the requested address, not the resolved "bundle/" path, and a failed
    // load leaves none.
    EXPECT_EQ(loader.LoadedCatalogHandles().count("ui/good"), 1u);
    EXPECT_EQ(loader.LoadedCatalogHandles().count("ui/broken"), 0u);
}

TEST_F(AssetsLoaderTest, CatalogInitRegistersWindowsByTheLastPartOfTheirKey) {
    engine.SetCatalog(std::make_unique<BundleCatalog>(
        std::vector<std::string>{"ui/windows/ShopWindow", "ui/icons/star", "LoadingScreen", "old/ShopWindow"}));
    bool done = false;
    loader.CatalogInit([&] { done = true; });
    // The callback has run before CatalogInit returns; no frame is stepped here.
    EXPECT_TRUE(done);
    EXPECT_EQ(loader.CatalogKeys().size(), 4u);
    EXPECT_EQ(loader.TryGetPathByType("ShopWindow"), "old/ShopWindow") << "a later key replaces an earlier one";
    EXPECT_EQ(loader.TryGetPathByType("LoadingScreen"), "LoadingScreen");
    // The icon is among the four catalog keys but is not registered as a window.
    EXPECT_EQ(loader.TryGetPathByType("star"), std::nullopt);
}

TEST_F(AssetsLoaderTest, TemplatesLoadByPathAndSyncLoadsSkipTheCache) {
    engine.RegisterTemplate("ui/Panel", [](engine::GameObject&) {});
    auto panel = loader.Load<core::AssetTemplate>("ui/Panel");
    Frames(2);
    ASSERT_NE(panel.Value(), nullptr);
    EXPECT_EQ(panel.Value()->Path(), "ui/Panel");
    EXPECT_NE(loader.LoadSync<core::AssetTemplate>("ui/Panel"), nullptr);
    AddIcon("ui/star");
    EXPECT_NE(loader.LoadSync<Icon>("ui/star"), nullptr);
    EXPECT_EQ(loader.LoadSync<Icon>("ui/none"), nullptr);
    // Neither the plain Load nor the LoadSync calls above put anything in the cache.
    EXPECT_EQ(loader.Cache().Count(), 0u);
}

TEST_F(AssetsLoaderTest, LoaderGoneBeforeItsLoadEndsIsHarmless) {
    AddIcon("ui/star");
    // A separate loader is used because the fixture's own cannot be destroyed in the middle of a
    // test.
    auto loader_gone = std::make_unique<core::AssetsLoader>(host);
    auto pending = loader_gone->LoadAndCache<Icon>("ui/star");
    loader_gone.reset();
    Frames(3);
    // Three frames are enough for such a load to end, yet the promise is not settled once its
    // loader is gone. Code waiting on it gets no answer, not even null.
    EXPECT_TRUE(pending.IsPending());
}

} // namespace
