// The recruit scene's figures, guard and horse: when a guard throws figures away within one attack, that it leaves
// granted figures alone, that a thrown figure stops reporting, the guard against a walk that ends neither thrown
// nor boarded, and the look a figure is made from.
#include "battle/mana_bar_view.h"
#include "battle/unit_view.h"
#include "engine/game_object.h"
#include "static_data/unit.h"
#include "windows/path_point.h"
#include "windows/recruit_scene_views.h"
#include "windows_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using windows::ObstacleView;
using windows::PathPoint;
using windows::UnitUIView;
using windows_test::WindowsTest;

// The template is registered with a builder that does nothing, so a figure made from it has a bare
// look. The name matters too: the warning test expects to find it quoted in the log.
constexpr const char* FIGURE = "Test/RewardFigure";

// Five points 100 units apart walked at 100 units a second, so the figure reaches point i after i seconds; a guard
// watches point 2 (an attack of 1 s, kill time 0.5 s in) and the horse boards at point 4.
class RecruitSceneTest : public WindowsTest {
protected:
    // Guard and horse are built here but take no part yet. A test picks them through WatchGuard
    // and WatchHorse, so a walk can also run with neither of them, or with the guard alone.
    RecruitSceneTest() {
        windows::RegisterRecruitSceneTemplates(engine);
        engine.RegisterTemplate(FIGURE, [](engine::GameObject&) {});
        scene = &engine.CreateObject("Scene");
        for (int i = 0; i < 5; ++i) {
            engine::GameObject& point = engine.CreateObject("Point" + std::to_string(i), scene);
            point.GetTransform().SetPosition({100.0f * static_cast<float>(i), 0.0f, 0.0f});
            path.push_back(&point.AddComponent<PathPoint>());
        }
        engine::GameObject& guard = engine.CreateObject("Guard", scene);
        // The attack's 1 s is what the timing test counts on: an attack begun at 2.0 s kills at
        // 2.5 s and is over at 3.0 s.
        windows::AddSceneAnimator(guard, "guard", {{"idle", 1.0f, true}, {"attack", 1.0f, false}});
        obstacle = &guard.AddComponent<ObstacleView>();
        // The guard's point is listed before WatchGuard calls Init. It is the PathPoint itself
        // that is watched, so a walk whose list leaves out path[2] does not wake the guard even
        // though it crosses the same spot.
        obstacle->_attackPoints.emplace_back(path[2]);
        engine::GameObject& horse_object = engine.CreateObject("Horse", scene);
        windows::AddSceneAnimator(horse_object, "horse",
                                  {{"idle_close", 1.0f, true}, {"idle_open", 1.0f, true}, {"in", 0.2f, false}});
        horse = &horse_object.AddComponent<windows::HorseView>();
    }

    void WatchGuard() { obstacle->Init(); }
    void WatchHorse() { horse->SetOnBoardPoint(path.back()); }

    // Speed and fallback template are set before Init. With a null unit the look comes from
    // _rewardUnitPrefab. The returned reference is good only while the figure lives, so the handle
    // kept in figures is what a test must ask once the figure may be gone.
    UnitUIView& Figure(bool must_be_killed) {
        engine::GameObject& object = engine.CreateObject("Figure", scene);
        auto& figure = object.AddComponent<UnitUIView>();
        figure._speed = 100.0f;
        figure._rewardUnitPrefab = FIGURE;
        figure.Init(nullptr, must_be_killed);
        figures.emplace_back(&figure);
        return figure;
    }
    // An empty list stands for the whole path of five points, so a walk over no points cannot be
    // asked for through this helper.
    UnitUIView& Walk(bool must_be_killed, std::vector<PathPoint*> points = {}) {
        UnitUIView& figure = Figure(must_be_killed);
        figure.Move(points.empty() ? path : points).Done();
        return figure;
    }
    // The figure's death as the figure saw it: its handle reads null once it is destroyed, so the flag is kept.
    std::vector<std::shared_ptr<bool>> WatchDeaths() {
        // Result i belongs to figures[i], and figures made after this call are not covered. The
        // handles are dereferenced here, so call it while the figures still live. Each flag is
        // shared with its callback and latches: once true, a later false report does not clear it.
        std::vector<std::shared_ptr<bool>> dead;
        for (const engine::Handle<UnitUIView>& figure : figures) {
            auto flag = std::make_shared<bool>(false);
            subscriptions.Add(figure->IsDead().Subscribe([flag](const bool& value) { *flag = *flag || value; }));
            dead.push_back(flag);
        }
        return dead;
    }

    engine::GameObject* scene = nullptr;
    std::vector<PathPoint*> path;
    ObstacleView* obstacle = nullptr;
    windows::HorseView* horse = nullptr;
    std::vector<engine::Handle<UnitUIView>> figures;
    engine::CompositeDisposable subscriptions;
};

TEST_F(RecruitSceneTest, FiguresArrivingWithinOneAttackDieAtItsKillTimeAndALaterOneAtOnce) {
    WatchGuard();
    Walk(true);          // at the guard at 2.0 s
    driver.Advance(0.2);
    Walk(true);          // 2.2 s
    driver.Advance(0.6);
    Walk(true);          // 2.8 s: after the kill time (2.5 s), still in the attack (to 3.0 s)
    // Taken at 0.8 s, when the three figures exist and the first has not yet reached the guard.
    const auto dead = WatchDeaths();

    driver.Advance(1.6); // 2.4 s
    // Both early figures have arrived by now, at 2.0 s and 2.2 s, and still live because the kill
    // time is 0.1 s away.
    EXPECT_TRUE(obstacle->IsAttacking());
    EXPECT_FALSE(*dead[0]);
    EXPECT_FALSE(*dead[1]) << "the second waits for the kill time of the attack the first started";
    driver.Advance(0.15); // 2.55 s
    EXPECT_TRUE(*dead[0]);
    EXPECT_TRUE(*dead[1]);
    // The trigger stays set for the rest of the attack, which is the state the third figure meets
    // when it arrives at 2.8 s.
    EXPECT_TRUE(obstacle->HasKillTimeTriggered());
    driver.Advance(0.2); // 2.75 s
    EXPECT_FALSE(*dead[2]);
    driver.Advance(0.1); // 2.85 s
    EXPECT_TRUE(*dead[2]) << "an arrival after the kill time dies at once";
    EXPECT_TRUE(obstacle->IsAttacking());
    // This brings the clock to 3.85 s, past the attack's end at 3.0 s.
    driver.Advance(1.0);
    EXPECT_FALSE(obstacle->IsAttacking()) << "the attack lasts as long as its animation";
    for (const engine::Handle<UnitUIView>& figure : figures) {
        EXPECT_FALSE(figure) << "a thrown figure is destroyed";
    }
}

TEST_F(RecruitSceneTest, AGrantedFigurePassesTheGuardUntouchedAndBoardsTheHorse) {
    WatchGuard();
    WatchHorse();
    UnitUIView& figure = Walk(false);
    bool collected = false;
    // Unlike the death flags this one keeps the last value reported, so the check below needs the
    // figure's final word to be true.
    subscriptions.Add(figure.IsCollected().Subscribe([&collected](const bool& value) { collected = value; }));
    const auto dead = WatchDeaths();
    driver.Advance(2.5);
    // The figure passed the guard's point at 2.0 s, and an attack begun then would run to 3.0 s.
    // Finding none at 2.5 s therefore means that none was started.
    EXPECT_FALSE(obstacle->IsAttacking());
    // The clock is now at 4.5 s: the figure reached the horse's point at 4.0 s, which leaves half
    // a second for boarding and destruction.
    driver.Advance(2.0);
    EXPECT_FALSE(*dead[0]);
    EXPECT_TRUE(collected);
    EXPECT_FALSE(figures[0]) << "a boarded figure is destroyed";
    EXPECT_FALSE(Logged("ended its walk"));
}

TEST_F(RecruitSceneTest, AThrownFigureReportsToNoLaterPoint) {
    WatchGuard();
    WatchHorse();
    int later_arrivals = 0;
    // Counting starts at point 3, the first one after the guard's, and takes in point 4, where the
    // horse waits.
    for (std::size_t i = 3; i < path.size(); ++i) {
        subscriptions.Add(path[i]->OnUnitArrived().Subscribe([&later_arrivals](engine::Component* const&) {
            ++later_arrivals;
        }));
    }
    Walk(true);
    const auto dead = WatchDeaths();
    // An unharmed figure would reach point 4 at 4.0 s, so 5 s is long enough for a walk that
    // wrongly went on to be counted.
    driver.Advance(5.0);
    EXPECT_TRUE(*dead[0]);
    EXPECT_EQ(later_arrivals, 0);
}

TEST_F(RecruitSceneTest, AWalkEndingNeitherThrownNorBoardedIsSettledWithAWarningNamingTheTemplate) {
    // The guard watches a point off this path, and nothing boards at its end.
    WatchGuard();
    // The list jumps from x = 100 to x = 300. The walk is 300 units long and ends after 3 s,
    // inside the 4 s advanced below.
    const std::vector<PathPoint*> away = {path[0], path[1], path[3]};
    struct Case {
        bool must_be_killed;
        bool dead;
        bool collected;
        const char* outcome;
    };
    for (const Case& c : {Case{true, true, false, "thrown away now"}, Case{false, false, true, "collected now"}}) {
        SCOPED_TRACE(c.outcome);
        // Without this the first case's warning would still be in the logs and could satisfy the
        // template check of the second.
        logs.clear();
        UnitUIView& figure = Walk(c.must_be_killed, away);
        bool dead = false;
        bool collected = false;
        subscriptions.Add(figure.IsDead().Subscribe([&dead](const bool& value) { dead = dead || value; }));
        subscriptions.Add(figure.IsCollected().Subscribe([&collected](const bool& value) { collected = value; }));
        driver.Advance(4.0);
        EXPECT_EQ(dead, c.dead);
        EXPECT_EQ(collected, c.collected);
        EXPECT_TRUE(Logged(std::string("\"") + FIGURE + "\" ended its walk")) << ::testing::PrintToString(logs);
        EXPECT_TRUE(Logged(c.outcome));
        // The callbacks hold references to dead and collected, which end with this pass of the
        // loop, so they are dropped here.
        subscriptions.Clear();
    }
}

TEST_F(RecruitSceneTest, AFigureTakesOnlyTheAnimatedLookOfItsUnitOrTheUniversalOneOfItsAttackType) {
    // This template carries the parts of a battle unit that a figure must not show: card back,
    // mana bar and the UnitView itself. The checks below would prove nothing if they were not put
    // in first.
    engine.RegisterTemplate("Units/unit_11", [](engine::GameObject& object) {
        engine::Engine& owner = object.GetEngine();
        owner.CreateObject("Content", &object);
        owner.CreateObject("CardBack", &object);
        engine::GameObject& mana = owner.CreateObject("ManaBar", &object);
        mana.AddComponent<battle::ManaBarView>();
        object.AddComponent<battle::UnitView>();
    });
    for (const char* universal : {"Prefabs/Units/UniversalUnitMelee", "Prefabs/Units/UniversalUnitRanged"}) {
        engine.RegisterTemplate(universal, [](engine::GameObject& object) {
            object.GetEngine().CreateObject("Content", &object);
        });
    }
    auto unit = [](const std::string& code, static_data::UnitAttackType type) {
        static_data::Unit data;
        data.ModelId = code;
        data.AttackType = type;
        return data;
    };
    // The attack type is RANGED on purpose: the unit's own template must win over the universal
    // ranged one. The two units below have no template registered under their codes, so they fall
    // back by attack type.
    const static_data::Unit with_template = unit("unit_11", static_data::UnitAttackType::RANGED);
    const static_data::Unit melee = unit("unit_77", static_data::UnitAttackType::MELEE);
    const static_data::Unit ranged = unit("unit_78", static_data::UnitAttackType::RANGED);
    struct Case {
        const static_data::Unit* unit;
        std::string figure_template;
    };
    for (const Case& c : {Case{&with_template, "Units/unit_11"}, Case{&melee, "Prefabs/Units/UniversalUnitMelee"},
                          Case{&ranged, "Prefabs/Units/UniversalUnitRanged"}, Case{nullptr, FIGURE}}) {
        SCOPED_TRACE(c.figure_template);
        engine::GameObject& object = engine.CreateObject("Figure", scene);
        auto& figure = object.AddComponent<UnitUIView>();
        figure._rewardUnitPrefab = FIGURE;
        figure.Init(c.unit, false);
        driver.Frames(1);
        EXPECT_EQ(figure.FigureTemplate(), c.figure_template);
        // This has to stop the test when it fails, because the single child is dereferenced on the
        // next line.
        ASSERT_EQ(object.ChildCount(), 1u);
        engine::GameObject& look = *object.Child(0);
        EXPECT_EQ(look.GetTransform().LocalScale().x, UnitUIView::FIGURE_SCALE);
        EXPECT_EQ(look.Find("CardBack"), nullptr);
        EXPECT_EQ(look.Find("ManaBar"), nullptr);
        EXPECT_EQ(look.GetComponent<battle::UnitView>(), nullptr);
        // This holds for the bare fallback look as well, whose template adds no animator of its
        // own.
        EXPECT_NE(figure.AnimationController(), nullptr);
    }
}

} // namespace
