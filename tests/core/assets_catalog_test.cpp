/*
 * Runs core::AssetsLoader against a fake content catalog to check how catalogs are addressed,
 * loaded in turn and refused, and how shaders are bound again on a loaded tree. A load test
 * registers its catalogs with the fake, starts the load, runs engine frames where the load needs
 * them, and then compares the requested addresses, the progress and the log. Log messages are
 * split in two: errors go to one list and everything else to the other.
 */
#include "core/assets_loader.h"
#include "core/skeleton_look.h"
#include "engine/engine.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/skeleton_animation.h"
#include "engine/widgets/sprite_renderer.h"
#include "support/fake_content_catalog.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr const char* SERVER = "https://cdn.test/bundles";

// An empty type is enough: it is loaded just to see a non-null result, and later passed as
// something without renderers.
struct ExtraIcon {};

class AssetsCatalogTest : public ::testing::Test {
protected:
    AssetsCatalogTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe([this](const std::string& m, const std::string&, engine::LogType type) {
            (type == engine::LogType::Error ? errors : log).push_back(m);
        });
        // The engine takes ownership of the fake, so the raw pointer is taken before the move and
        // is valid only as long as the engine keeps the catalog.
        auto fake = std::make_unique<test_support::FakeContentCatalog>();
        catalog = fake.get();
        engine.SetCatalog(std::move(fake));
        loader.SetResourcesLoadServerPath(SERVER);
    }

    // The folder is fixed, so this matches the loader's addresses only while the device platform
    // maps to Android.
    static std::string Remote(const std::string& name) { return std::string(SERVER) + "/Android/" + name; }
    bool Logged(const std::string& text) const { return std::find(log.begin(), log.end(), text) != log.end(); }
    // Frames until the promise settles, at most limit.
    void RunUntilSettled(const engine::Promise<void>& promise, int limit = 20) {
        // Reaching the limit is not reported here, so callers check the promise afterwards.
        for (int i = 0; i < limit && promise.IsPending(); ++i) {
            engine.RunFrames(1);
        }
    }

    // Both lists are declared before the engine and so outlive it; its log listener writes to
    // them.
    std::vector<std::string> log;
    std::vector<std::string> errors;
    engine::Engine engine;
    test_support::FakeContentCatalog* catalog = nullptr;
    engine::Component& host = engine.CreateObject("host").AddComponent<engine::Component>();
    core::AssetsLoader loader{host};
};

TEST_F(AssetsCatalogTest, CatalogListLoadsOneAfterAnotherWithProgress) {
    catalog->Add(Remote("base"), {"ui/Base"}, 2);
    catalog->Add(Remote("extra"), {"ui/Extra"}, 2);
    std::vector<float> progress;
    // Each catalog fills an equal share of the range. With two, a catalog's own 0, 0.5 and 1
    // become 0, 0.25 and 0.5 for the first and 0.5, 0.75 and 1 for the second, which is why 0.5 is
    // reported twice.
    auto loaded = loader.LoadAdditionContentCatalog(std::vector<std::string>{"base", "extra"},
                                                    [&](float p) { progress.push_back(p); });
    EXPECT_EQ(catalog->Requested(), std::vector<std::string>{Remote("base")});
    engine.RunFrames(1);
    EXPECT_EQ(catalog->Requested().size(), 1u) << "the second waits for the first";
    RunUntilSettled(loaded);

    ASSERT_TRUE(loaded.IsResolved());
    EXPECT_EQ(catalog->Requested(), (std::vector<std::string>{Remote("base"), Remote("extra")}));
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.5f, 0.75f, 1.0f}));
    EXPECT_TRUE(Logged("Start load catalog : extra"));
    EXPECT_TRUE(Logged("Catalog loaded : " + Remote("base")));
    EXPECT_TRUE(errors.empty());

    // What the catalogs list is now loaded through them.
    engine.GetResources().Register<ExtraIcon>("ui/Extra", [] { return std::make_shared<ExtraIcon>(); });
    auto icon = loader.Load<ExtraIcon>("ui/Extra");
    engine.RunFrames(2);
    EXPECT_NE(icon.Value(), nullptr);
    // Handles are kept under the key of the asset, not the name of the catalog.
    EXPECT_EQ(loader.LoadedCatalogHandles().count("ui/Extra"), 1u);
}

TEST_F(AssetsCatalogTest, FailingCatalogRejectsTheListAndStopsIt) {
    catalog->Add(Remote("a"), {"ui/A"}, 1);
    catalog->AddFailing(Remote("broken"), "checksum mismatch", 1);
    catalog->Add(Remote("c"), {"ui/C"}, 1);
    auto loaded = loader.LoadAdditionContentCatalog(std::vector<std::string>{"a", "broken", "c"});
    engine::Error seen;
    loaded.Catch([&](const engine::Error& error) { seen = error; });
    RunUntilSettled(loaded);

    ASSERT_TRUE(loaded.IsRejected());
    EXPECT_EQ(seen.Kind(), core::AssetsLoader::CATALOG_LOAD_ERROR);
    EXPECT_EQ(seen.Message(), "checksum mismatch");
    // The failure ends the list: c is never requested. What a brought in stays, as the keys show
    // below, so a failed list can leave part of its content available.
    EXPECT_EQ(catalog->Requested(), (std::vector<std::string>{Remote("a"), Remote("broken")}));
    EXPECT_EQ(errors, std::vector<std::string>{"Error catalog loading: " + Remote("broken") +
                                               " (ex: CatalogLoad: checksum mismatch)"});
    EXPECT_EQ(catalog->Keys(), std::vector<std::string>{"ui/A"});

    auto unknown = loader.LoadAdditionContentCatalog("nowhere");
    unknown.Catch([](const engine::Error&) {});
    RunUntilSettled(unknown);
    EXPECT_TRUE(unknown.IsRejected()) << "a catalog the system does not have fails too";

    auto none = loader.LoadAdditionContentCatalog(std::vector<std::string>{});
    EXPECT_TRUE(none.IsResolved());
    // The three are a, broken and nowhere: an unknown name is still asked for, while an empty list
    // asks for nothing.
    EXPECT_EQ(catalog->Requested().size(), 3u);
}

TEST_F(AssetsCatalogTest, LocalCatalogComesFromTheRuntimePath) {
    catalog->SetRuntimePath("catalogs/Android");
    // A local address is the runtime path and the name, with no server or platform folder. This
    // load takes no frames, so it settles inside the call and reports only the final 1.
    catalog->Add("catalogs/Android/starter", {"ui/Starter"}, 0);
    std::vector<float> progress;
    auto loaded = loader.LoadAdditionContentCatalog(
        "starter", [&](float p) { progress.push_back(p); }, true);
    EXPECT_TRUE(loaded.IsResolved()) << "a load done at once settles at once";
    EXPECT_EQ(progress, std::vector<float>{1.0f});
    EXPECT_EQ(catalog->Requested(), std::vector<std::string>{"catalogs/Android/starter"});
}

TEST_F(AssetsCatalogTest, NamesThatLeaveTheCatalogFolderAreRefused) {
    // A name is refused if it is empty, starts with a slash, or has .. as a whole segment between
    // slashes or backslashes. The promise is rejected before anything is requested. packs/..hidden
    // passes because its last segment only begins with dots.
    for (const std::string name : {"", "../secrets", "packs/../../admin", "..", "packs\\..\\x", "/etc/catalog"}) {
        SCOPED_TRACE(name);
        auto loaded = loader.LoadAdditionContentCatalog(name);
        loaded.Catch([](const engine::Error&) {});
        EXPECT_TRUE(loaded.IsRejected());
        EXPECT_EQ(loaded.GetError().Kind(), core::AssetsLoader::CATALOG_LOAD_ERROR);
    }
    EXPECT_TRUE(catalog->Requested().empty());
    catalog->Add(Remote("packs/..hidden"), {}, 0);
    EXPECT_TRUE(loader.LoadAdditionContentCatalog("packs/..hidden").IsResolved()) << "dots inside a name are fine";
}

TEST_F(AssetsCatalogTest, BuildTargetNamesTheCatalogFolderOfEachPlatform) {
    struct Case {
        engine::Platform platform;
        const char* folder;
    };
    for (const Case& c : {Case{engine::Platform::Android, "Android"}, Case{engine::Platform::WindowsEditor, "Android"},
                          Case{engine::Platform::IPhonePlayer, "iOS"}, Case{engine::Platform::WebGL, "WebGL"}}) {
        SCOPED_TRACE(engine::PlatformName(c.platform));
        EXPECT_EQ(core::AssetsLoader::BuildTarget(c.platform), c.folder);
        // The same loader is used for each platform, so the member BuildTarget has to read the
        // device's platform at the time of the call.
        engine.Device().platform = c.platform;
        EXPECT_EQ(loader.BuildTarget(), c.folder);
    }
    // Being an editor is not enough for a folder: WindowsEditor maps to Android, but OSXEditor
    // throws.
    for (engine::Platform platform :
         {engine::Platform::LinuxPlayer, engine::Platform::OSXEditor, engine::Platform::WindowsPlayer}) {
        const std::string name = engine::PlatformName(platform);
        SCOPED_TRACE(name);
        try {
            core::AssetsLoader::BuildTarget(platform);
            ADD_FAILURE() << "no catalog folder expected";
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(std::string(error.what()), "Для платформы " + name + " нет папки каталогов");
        }
    }
}

TEST_F(AssetsCatalogTest, UnsupportedPlatformRejectsRemoteCatalogsButNotLocalOnes) {
    engine.Device().platform = engine::Platform::LinuxPlayer;
    auto remote = loader.LoadAdditionContentCatalog("extra");
    remote.Catch([](const engine::Error&) {});
    // The exception from BuildTarget does not reach the caller; it arrives as a rejection with a
    // kind of its own.
    ASSERT_TRUE(remote.IsRejected());
    EXPECT_EQ(remote.GetError().Kind(), core::AssetsLoader::UNSUPPORTED_PLATFORM_ERROR);
    EXPECT_EQ(remote.GetError().Message(), "Для платформы LinuxPlayer нет папки каталогов");
    EXPECT_TRUE(catalog->Requested().empty());
    EXPECT_EQ(errors.size(), 1u);

    // No runtime path is set in this test, which leaves the slash and the name. Local addresses
    // need no platform folder, so the platform does not matter.
    catalog->Add("/extra", {}, 0);
    EXPECT_TRUE(loader.LoadAdditionContentCatalog("extra", {}, true).IsResolved());
}

TEST_F(AssetsCatalogTest, FixSpritesShadersRebindsEveryRendererOfTheTree) {
    engine::GameObject& root = engine.CreateObject("chest");
    auto& lid = root.AddComponent<engine::SpriteRenderer>();
    lid.SetSharedMaterial({"Materials/Chest", "Sprites/Default"});
    engine::GameObject& hidden = engine.CreateObject("sparkles", &root);
    hidden.SetActive(false);
    auto& sparkles = hidden.AddComponent<engine::ParticleSystem>();
    sparkles.SetSharedMaterial({"Materials/Sparkle", "Particles/Additive"});
    auto& odd = engine.CreateObject("odd", &root).AddComponent<engine::SpriteRenderer>();
    odd.SetSharedMaterial({"Materials/Odd", "Custom/Unknown"});
    auto& plain = engine.CreateObject("plain", &root).AddComponent<engine::SpriteRenderer>();
    auto& guard = engine.CreateObject("guard", &root).AddComponent<engine::SkeletonAnimation>();
    guard.SetSkeletonData(std::make_shared<engine::SkeletonData>("guard"));
    auto atlas = std::make_shared<core::SkeletonAtlas>(
        core::SkeletonAtlas{"guard_atlas", {core::SkeletonMaterial{"guard_mat", "Skeleton/Straight"}}});
    core::SkeletonLook::Of(guard).SetAtlases({atlas});

    std::vector<std::string> asked;
    loader.SetShaderFinder([&](std::string_view shader) -> std::string {
        asked.emplace_back(shader);
        return shader == "Custom/Unknown" ? "" : std::string(shader) + "#local";
    });
    loader.FixSpritesShaders(root);

    EXPECT_EQ(lid.SharedMaterial(), (engine::Material{"Materials/Chest", "Sprites/Default#local"}));
    EXPECT_EQ(sparkles.SharedMaterial().shader, "Particles/Additive#local") << "inactive objects are fixed too";
    EXPECT_EQ(odd.SharedMaterial().shader, "Custom/Unknown") << "a shader not found is left as it was";
    EXPECT_EQ(plain.SharedMaterial(), engine::Material{}) << "no material, nothing to find";
    // The finder is asked for lid, sparkles and odd. plain has no material, and guard is handled
    // through its SkeletonLook.
    EXPECT_EQ(asked.size(), 3u);
    const auto& overrides = core::SkeletonLook::Of(guard).MaterialOverrides();
    ASSERT_EQ(overrides.size(), 1u) << "world skeletons get the back-end's shader change";
    // The name has no #local ending, so the skeleton's replacement shader did not come from the
    // finder.
    EXPECT_EQ(overrides[0].replacement.shader, "Skeleton/Straight");
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& m) { return m.find("\"Custom/Unknown\"") != std::string::npos; }),
              log.end());

    // Null brings back the default finder. It returns the name it is given, so the second pass
    // keeps the shader and adds no second #local.
    loader.SetShaderFinder(nullptr);
    loader.FixSpritesShaders(root);
    EXPECT_EQ(lid.SharedMaterial().shader, "Sprites/Default#local") << "the default finds each shader by its name";
    ExtraIcon icon;
    // A value that is not a game object is accepted too; the call only has to compile and return.
    loader.FixSpritesShaders(icon);
}

} // namespace
