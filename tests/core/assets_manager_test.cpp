/*
 * Exercises core::AssetsManager from plain template instances up to skeleton objects with
 * animation controllers. The create calls follow one path: start a load, let frames run, then
 * build the object under its parent and resolve with a component of it, or with null when any step
 * fails. The first fixture registers templates and an icon; SkeletonCreateTest adds skeleton data,
 * a sized panel and a fitter that records its calls instead of scaling. Both collect log messages,
 * since several failures show only as null plus a logged line.
 */
#include "core/animation_controller.h"
#include "core/asset_manager_local.h"
#include "core/assets_manager.h"
#include "core/base_prefabs.h"
#include "core/skeleton_look.h"
#include "core/skeleton_ui_animation_controller.h"
#include "core/skeleton_world_animation_controller.h"
#include "engine/engine.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/skeleton_animation.h"
#include "engine/widgets/skeleton_data.h"
#include "engine/widgets/skeleton_graphic.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Empty marker component: a template that adds it can satisfy Create<Window>, and counting it
// shows how many instances are alive.
class Window : public engine::Component {};

struct StarIcon {};

class AssetsManagerTest : public ::testing::Test {
protected:
    AssetsManagerTest() {
        engine.Log().SetEcho(false);
        engine.Log().Subscribe([this](const std::string& m, const std::string&, engine::LogType) { log.push_back(m); });
        engine.RegisterTemplate("ui/ShopWindow", [](engine::GameObject& object) { object.AddComponent<Window>(); });
        // Instantiates without trouble but has no Window, which gives the case where the object is
        // made and the requested component is absent.
        engine.RegisterTemplate("ui/Empty", [](engine::GameObject&) {});
        engine.GetResources().Register<StarIcon>("ui/star", [] { return std::make_shared<StarIcon>(); });
    }
    size_t Windows() const { return engine.FindObjectsOfType<Window>(true).size(); }
    // Compares whole messages, so the expected text must match exactly, prefix included.
    bool Logged(const std::string& text) const { return std::find(log.begin(), log.end(), text) != log.end(); }

    // Declared before the engine and so destroyed after it: the subscriber writes here, and
    // messages logged while the engine shuts down still find a live vector.
    std::vector<std::string> log;
    engine::Engine engine;
    // Create takes no engine argument, but declaration order guarantees that one has been
    // constructed by the time this runs.
    core::AssetsManager& assets = core::AssetsManager::Create();
    engine::GameObject& canvas = engine.CreateObject("canvas");
};

TEST_F(AssetsManagerTest, TheSingletonServiceIsMadeOnceAndSurvivesSceneChanges) {
    EXPECT_EQ(core::AssetsManager::Instance(), &assets);
    EXPECT_EQ(&core::AssetsManager::Create(), &assets);
    // The service must not go away with the scene; a dangling Instance() would break whatever uses
    // it after a scene change.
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
    // By default the template is not kept in the cache. The third argument, true in the next call,
    // asks for that.
    EXPECT_FALSE(assets.Loader().Cache().Contains("ui/ShopWindow"));

    auto cached = assets.Create<engine::GameObject>("ui/ShopWindow", nullptr, true);
    engine.RunFrames(2);
    ASSERT_NE(cached.Value(), nullptr);
    EXPECT_EQ(cached.Value()->Parent(), nullptr);
    EXPECT_TRUE(assets.Loader().Cache().Contains("ui/ShopWindow"));
    // Value is read with no frame in between, which works only because the previous call cached
    // the template.
    EXPECT_NE(assets.Create<Window>("ui/ShopWindow").Value(), nullptr) << "from the cache, at once";
    // One instance under the canvas, one without a parent and one made from the cache.
    EXPECT_EQ(Windows(), 3u);
}

TEST_F(AssetsManagerTest, CreateResolvesNothingWhenItCannotMakeTheInstance) {
    engine::GameObject& doomed = engine.CreateObject("doomed");
    auto orphan = assets.Create<Window>("ui/ShopWindow", &doomed);
    auto missing = assets.Create<Window>("ui/Missing", &canvas);
    auto wrong = assets.Create<Window>("ui/Empty", &canvas);
    auto unnamed = assets.Create<Window>("", &canvas);
    // Destroyed after the request and before any frame, so the parent is valid when Create is
    // called and gone when the load ends. Create has to check the parent again at that point.
    engine.Destroy(doomed);
    engine.RunFrames(2);
    for (const auto& promise : {orphan, missing, wrong, unnamed}) {
        // All four failures (parent gone, unknown path, component absent, empty path) resolve with
        // null and do not leave the promise pending.
        ASSERT_TRUE(promise.IsResolved());
        EXPECT_EQ(promise.Value(), nullptr);
    }
    EXPECT_EQ(Windows(), 0u);
    EXPECT_EQ(canvas.ChildCount(), 0u) << "the instance without a Window is destroyed again";
    EXPECT_TRUE(Logged("[ERROR] path null: True loader null: False"));
}

TEST_F(AssetsManagerTest, CreateSyncUsesOnlyRegisteredTemplates) {
    // The result is ready on return, with no frames run. An unregistered path gives null.
    Window* window = assets.CreateSync<Window>("ui/ShopWindow", &canvas);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetGameObject().Parent(), &canvas);
    EXPECT_EQ(assets.CreateSync<Window>("ui/Missing", &canvas), nullptr);
}

TEST_F(AssetsManagerTest, LocalScopeReleasesOnlyWhatItLoaded) {
    // The manager asks for the icon first and the scope asks for it as well. Both requests share
    // one cache entry, so the scope's Unload removes it although the manager wanted it too.
    assets.Loader().LoadAndCache<StarIcon>("ui/star").Done();
    core::AssetManagerLocal scope(assets);
    scope.LoadAndCache<StarIcon>("ui/star").Done();
    // The same path twice in one list is recorded once, so Paths() holds two entries, in the order
    // they were first requested.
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
    // A key that the catalog does not know gives -1, which keeps it apart from a real size of
    // zero.
    EXPECT_EQ(assets.GetDownloadSizeAsync("ui/star").Value(), -1);
    EXPECT_EQ(core::AssetsManager::GetGlobalURL("img/a.png"), "img/a.png");
}

// Bones spanning x -40..60 and y -10..90 around the origin; animations idle and attack.
std::shared_ptr<engine::SkeletonData> DragonData() {
    auto data = std::make_shared<engine::SkeletonData>("dragon");
    data->AddAnimation("idle", 1.0f);
    data->AddAnimation("attack", 0.5f);
    // The box around the bones is 60 - (-40) = 100 wide and 90 - (-10) = 100 high. The size, pivot
    // and scale checks further down are worked out from these three positions.
    data->AddBone("root", {0.0f, 0.0f});
    data->AddBone("tail", {-40.0f, -10.0f});
    data->AddBone("head", {60.0f, 90.0f});
    return data;
}

class SkeletonCreateTest : public AssetsManagerTest {
protected:
    SkeletonCreateTest() {
        engine.GetResources().Register<engine::SkeletonData>("skeletons/dragon", [] { return DragonData(); });
        // The path is known but its factory yields nothing, which is a different failure from a
        // path that was never registered.
        engine.GetResources().Register<engine::SkeletonData>("skeletons/broken", [] { return nullptr; });
        engine.RegisterTemplate("fx/Spark", [](engine::GameObject&) {});
        panel_rect.SetSizeDelta({400.0f, 300.0f});
        assets.SetBasePrefabs(&records);
        // Replaces the default fitter, so skeletons keep their scale and a test can inspect what
        // would have been fitted.
        assets.SetRectFit(
            [this](engine::RectTransform& target, const engine::RectTransform& constraints, float border) {
                fits.push_back({&target, &constraints, border});
            });
    }
    // Steps enough frames for one load and returns the result. Null can mean either a null result
    // or an unsettled promise, but the second also fails the expectation here.
    template <class T> T* Settle(const engine::Promise<T*>& promise) {
        engine.RunFrames(2);
        EXPECT_TRUE(promise.IsResolved());
        return promise.IsResolved() ? promise.Value() : nullptr;
    }
    size_t Skeletons() const { return engine.FindObjectsOfType<engine::SkeletonComponent>(true).size(); }

    struct Fit {
        engine::RectTransform* target;
        const engine::RectTransform* constraints;
        float border;
    };
    std::vector<Fit> fits;
    // These members are initialised after the base fixture, so the engine is ready, and before the
    // constructor body, which hands records and panel_rect on.
    core::BasePrefabs& records = engine.CreateObject("records").AddComponent<core::BasePrefabs>();
    engine::GameObject& panel = engine.CreateObject("panel");
    engine::RectTransform& panel_rect = panel.AddComponent<engine::RectTransform>();
};

TEST_F(SkeletonCreateTest, SkeletonGraphicIsBuiltUnderTheParentAndPlaysLooped) {
    auto created = assets.CreateSkeletonGraphic("skeletons/dragon", &panel_rect, "idle", false);
    EXPECT_TRUE(created.IsPending());
    // The promise carries the abstract controller type; the cast checks that the UI variant was
    // built.
    auto* controller = dynamic_cast<core::SkeletonUIAnimationController*>(Settle(created));
    ASSERT_NE(controller, nullptr);

    engine::GameObject& object = controller->GetGameObject();
    EXPECT_EQ(object.Name(), "skeletons/dragon");
    EXPECT_EQ(object.Parent(), &panel);
    EXPECT_EQ(object.Layer(), core::AssetsManager::UI_LAYER);
    auto* graphic = object.GetComponent<engine::SkeletonGraphic>();
    ASSERT_NE(graphic, nullptr);
    EXPECT_EQ(controller->Animator(), graphic);
    EXPECT_EQ(core::SkeletonLook::Of(*graphic).Material(), records.DefaultSpineMaterial);
    ASSERT_TRUE(controller->CurrentPlayingAnimation().has_value());
    EXPECT_EQ(controller->CurrentPlayingAnimation()->Name(), "idle");
    // The animation named in the call is started on track 0 and loops.
    EXPECT_EQ(graphic->AnimationState().GetCurrent(0)->Loop(), true);

    auto* rect = object.GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->Size(), (engine::Vector2{100.0f, 100.0f})) << "the box of the bones";
    // The pivot is where the skeleton's origin lies inside its box: 40 of 100 from the left and 10
    // of 100 from the bottom.
    EXPECT_FLOAT_EQ(rect->Pivot().x, 0.4f);
    EXPECT_FLOAT_EQ(rect->Pivot().y, 0.1f);
    EXPECT_TRUE(fits.empty()) << "fit off";
    EXPECT_FALSE(assets.Loader().Cache().Contains("skeletons/dragon"));
}

TEST_F(SkeletonCreateTest, FitOnHandsTheBoxAndTheParentToTheFitter) {
    auto fitted = assets.CreateSkeletonGraphic("skeletons/dragon", &panel_rect, "", true);
    auto* controller = Settle(fitted);
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(fits.size(), 1u);
    EXPECT_EQ(fits[0].target, controller->GetGameObject().GetComponent<engine::RectTransform>());
    EXPECT_EQ(fits[0].constraints, &panel_rect);
    EXPECT_FLOAT_EQ(fits[0].border, 5.0f);
    EXPECT_EQ(fits[0].target->Size(), (engine::Vector2{100.0f, 100.0f})) << "fitted after the box matched the bones";
    EXPECT_FALSE(controller->CurrentPlayingAnimation().has_value()) << "no animation named, none played";

    auto unparented = assets.CreateSkeletonGraphic("skeletons/dragon", nullptr, "attack", true);
    // Without a parent the skeleton is still created; only the fitting step is skipped.
    ASSERT_NE(Settle(unparented), nullptr);
    EXPECT_EQ(fits.size(), 1u) << "nothing to fit into";
}

TEST_F(SkeletonCreateTest, DefaultFitScalesUniformlyIntoTheParentLessTheBorder) {
    struct Case {
        const char* name;
        engine::Vector2 target;
        engine::Vector2 pivot;
        engine::Vector2 parent;
        float scale;
        engine::Vector2 position;
    };
    // Scale is the smaller of the two ratios (parent - 5) / target. Row one: 200 / 100 = 2 against
    // 300 / 50 = 6, so 2. Row three: the parent's 4 is less than the border, so the full 4 is used
    // and 4 / 8 = 0.5. A zero side gives scale 0 and no division by zero.
    const Case cases[] = {
        {"wide target, height has room", {100, 50}, {0.5f, 0.5f}, {205, 305}, 2.0f, {0, 0}},
        {"tall parent limits by width", {100, 100}, {0.5f, 0.0f}, {55, 505}, 0.5f, {0, -25}},
        {"border larger than the parent is not taken", {8, 8}, {0.0f, 0.0f}, {4, 4}, 0.5f, {-2, -2}},
        {"zero-sized target", {0, 30}, {0.5f, 0.5f}, {200, 200}, 0.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& holder = engine.CreateObject("holder");
        auto& parent = holder.AddComponent<engine::RectTransform>();
        parent.SetSizeDelta(c.parent);
        engine::GameObject& child = engine.CreateObject("child", &holder);
        auto& target = child.AddComponent<engine::RectTransform>();
        target.SetSizeDelta(c.target);
        target.SetPivot(c.pivot);
        // Called directly, so the table tests the arithmetic alone, without loads or frames.
        core::AssetsManager::FitInside(target, parent, core::AssetsManager::FIT_BORDER);
        EXPECT_EQ(child.GetTransform().LocalScale(), (engine::Vector3{c.scale, c.scale, 1.0f}));
        // The box ends up centred whatever its pivot, so the offset is (pivot - 0.5) * size *
        // scale. In row two y is (0 - 0.5) * 100 * 0.5 = -25; in row three both axes give -0.5 * 8
        // * 0.5 = -2.
        EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().x, c.position.x);
        EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().y, c.position.y);
    }

    // Null drops the recording fitter set in the constructor and brings back the default one. The
    // border is taken once from each side length: 400 - 5 and 300 - 5.
    assets.SetRectFit(nullptr);
    auto fitted = assets.CreateSkeletonGraphic("skeletons/dragon", &panel_rect, "idle", true);
    auto* controller = Settle(fitted);
    ASSERT_NE(controller, nullptr);
    EXPECT_FLOAT_EQ(controller->GetGameObject().GetTransform().LocalScale().x, 2.95f) << "min(395, 295) / 100";
}

TEST_F(SkeletonCreateTest, SkeletonAnimationIsBuiltAtTheParentsOrigin) {
    engine::GameObject& stage = engine.CreateObject("stage");
    // The stage is moved off the origin so that a zero local position proves placement relative to
    // the parent and not to the world.
    stage.GetTransform().SetLocalPosition({3.0f, 4.0f, 0.0f});
    auto created = assets.CreateSkeletonAnimation("skeletons/dragon", &stage);
    auto* controller = dynamic_cast<core::SkeletonWorldAnimationController*>(Settle(created));
    ASSERT_NE(controller, nullptr);
    engine::GameObject& object = controller->GetGameObject();
    EXPECT_EQ(object.Name(), "skeletons/dragon");
    EXPECT_EQ(object.Parent(), &stage);
    EXPECT_EQ(object.GetTransform().LocalPosition(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
    ASSERT_NE(controller->Animator(), nullptr);
    EXPECT_TRUE(controller->HasAnimation(core::AnimationData("attack")));

    auto loose = assets.CreateSkeletonAnimation("skeletons/dragon");
    ASSERT_NE(Settle(loose), nullptr);
    EXPECT_EQ(loose.Value()->GetGameObject().Parent(), nullptr);
}

TEST_F(SkeletonCreateTest, CreateAnimationGivesTheInstanceItsController) {
    auto created = assets.CreateAnimation("fx/Spark", &panel);
    // The template adds no components, so this controller was attached by CreateAnimation itself.
    auto* controller = dynamic_cast<core::AnimationController*>(Settle(created));
    ASSERT_NE(controller, nullptr) << "a template without animator gets the plain controller";
    EXPECT_EQ(controller->GetGameObject().Parent(), &panel);
    EXPECT_FALSE(assets.Loader().Cache().Contains("fx/Spark"));
}

TEST_F(SkeletonCreateTest, CreateOperationsResolveNothingWhenTheyCannotBuild) {
    engine::GameObject& doomed = engine.CreateObject("doomed");
    auto& doomed_rect = doomed.AddComponent<engine::RectTransform>();
    using Make = std::function<engine::Promise<core::AbstractAnimationController*>()>;
    // Requests are wrapped in functions so that the table only describes them; none starts before
    // the loop calls make.
    struct Case {
        const char* name;
        Make make;
    };
    const Case cases[] = {
        {"graphic, unknown path", [&] { return assets.CreateSkeletonGraphic("skeletons/none", &panel_rect, "idle"); }},
        {"graphic, no skeleton data", [&] { return assets.CreateSkeletonGraphic("skeletons/broken", &panel_rect); }},
        {"graphic, not skeleton data", [&] { return assets.CreateSkeletonGraphic("ui/star", &panel_rect); }},
        {"graphic, parent gone",
         [&] { return assets.CreateSkeletonGraphic("skeletons/dragon", &doomed_rect, "idle"); }},
        {"world, unknown path", [&] { return assets.CreateSkeletonAnimation("skeletons/none", &panel); }},
        {"world, no skeleton data", [&] { return assets.CreateSkeletonAnimation("skeletons/broken"); }},
        {"world, parent gone", [&] { return assets.CreateSkeletonAnimation("skeletons/dragon", &doomed); }},
        {"template, unknown path", [&] { return assets.CreateAnimation("fx/None", &panel); }},
        {"template, parent gone", [&] { return assets.CreateAnimation("fx/Spark", &doomed); }},
        {"template, empty path", [&] { return assets.CreateAnimation("", &panel); }},
    };
    std::vector<engine::Promise<core::AbstractAnimationController*>> results;
    for (const Case& c : cases) {
        results.push_back(c.make());
    }
    // All requests are in flight by now. Destroying the object also takes its rect, so the "parent
    // gone" cases lose their parent between the call and the end of the load.
    engine.Destroy(doomed);
    engine.RunFrames(2);
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_TRUE(results[i].IsResolved());
        EXPECT_EQ(results[i].Value(), nullptr);
    }
    // Null results are not enough: a failed build must also leave no skeleton in the scene and no
    // child under the panel.
    EXPECT_EQ(Skeletons(), 0u);
    EXPECT_EQ(panel.ChildCount(), 0u);
    EXPECT_TRUE(Logged("[AssetsManager] no skeleton data at \"skeletons/broken\""));
}

TEST_F(SkeletonCreateTest, MissingAnimationOrRecordsOnlyWarn) {
    // Without records there is no default material to apply, so the material stays empty, but
    // creation goes on.
    assets.SetBasePrefabs(nullptr);
    // DragonData has only "idle" and "attack". The unknown name is logged and the controller is
    // returned with nothing playing.
    auto created = assets.CreateSkeletonGraphic("skeletons/dragon", &panel_rect, "fly");
    auto* controller = Settle(created);
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->CurrentPlayingAnimation().has_value());
    auto* graphic = controller->GetGameObject().GetComponent<engine::SkeletonGraphic>();
    EXPECT_TRUE(core::SkeletonLook::Of(*graphic).Material().empty());
    EXPECT_TRUE(Logged("[AssetsManager] skeletons/dragon has no animation \"fly\""));
}

} // namespace
