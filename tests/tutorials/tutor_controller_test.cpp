// The lobby tutorials' controller on the real HUD and window service over a small design: when each tutorial is due
// and done, which one starts, none in battle, one chain at a time, and the wait for a window.
#include "hud/lobby_fixture.h"
#include "support/lobby_stub_windows.h"
#include "tutorials/tutor_controller.h"
#include "tutorials/tutor_first_wave_reward.h"
#include "tutorials/tutor_quests.h"
#include "tutorials/tutor_recruit.h"
#include "tutorials/tutor_shop.h"
#include "tutorials/tutor_units_upgrade.h"
#include "tutorials/universal_tutor_screen.h"
#include "hud/lobby/main_screen.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace {

using tutorials::TutorController;

// The key item's id in the items table built below. Tests pass it to SetAmount to give the player
// a key or take it away.
constexpr int ARTIFACT_KEY = 9;

// Road rewards at waves 5, 21 and 22, shown to the player as waves 4, 20 and 21; the artifact key item.
std::map<std::string, std::string> TutorTables() {
    // The base fixture's tables are the start: items gets one more entry, while monsters and waves
    // are replaced whole.
    auto tables = lobby_test::LobbyTest::Tables();
    // The entry goes in right behind the opening brace and ends with a comma, so the items text
    // must be an object that already holds at least one entry; in an empty one the comma would be
    // left dangling.
    tables["items"].insert(tables["items"].find('{') + 1, R"( "9": {"id": 9, "#id": "key_1"},)");
    // One monster is enough, since each wave below names it by id 1.
    tables["monsters"] = R"({"1": {"id": 1, "#id": "slime", "hp": 10, "ms": 1, "prefab": "slime"}})";
    tables["waves"] = R"({"1": {"id": 1, "mnstr": 1, "cnt": 1},
        "5": {"id": 5, "mnstr": 1, "cnt": 1, "road_reward": {"id": 1, "cnt": 50}},
        "21": {"id": 21, "mnstr": 1, "cnt": 1, "road_reward": {"id": 1, "cnt": 60}},
        "22": {"id": 22, "mnstr": 1, "cnt": 1, "road_reward": {"id": 1, "cnt": 70}}})";
    return tables;
}

// Puts a TutorController over the lobby fixture. Tests change the user through Road, Settings,
// ApplyUser and SetAmount, then ask a single tutorial or the whole controller what is due.
class TutorControllerTest : public lobby_test::LobbyTest {
protected:
    // The tables go to the base constructor, so the changed design is in place before the
    // controller is made. The services read the fixture's members on each call and not once here,
    // so a HUD, window service or battle flag that is set later is still seen.
    TutorControllerTest() : LobbyTest(TutorTables()) {
        tutorials::TutorServices services;
        services.user = [this] { return user.get(); };
        services.in_battle = [this] { return in_battle; };
        services.windows = [this] { return controller; };
        services.hud = [this] { return hud; };
        services.static_data = [this]() -> const static_data::StaticData* { return data.get(); };
        tutors = std::make_unique<TutorController>(std::move(services));
    }
    // The shop tutorial's running flag is static and outlives this fixture. Without the reset, a
    // test that ends in mid-chain would leave it set for the next one.
    ~TutorControllerTest() override { tutorials::TutorShop::ClearRunning(); }

    // Sets the highest wave and the last rewarded wave together. Both count in design waves, not
    // in the shown numbers: Road(6, 0) means wave 6 is reached and nothing is claimed, so the
    // reward of wave 5 can be taken.
    void Road(int max_wave, int rewarded_level) {
        ApplyUser(fmt::format(R"({{"info": {{"max_wave": {}, "wave_road_level": {}}}}})", max_wave, rewarded_level));
    }
    // Writes all three flags on each call, so a test that cares about one must still pass the
    // values it wants for the other two.
    void Settings(int shop, int recruit, int quests) {
        ApplyUser(fmt::format(R"({{"settings": {{"shop": {}, "recruit": {}, "quests": {}}}}})", shop, recruit, quests));
    }
    // Dereferences what the controller finds, so T must be one of the tutorials it holds.
    template <class T> T& Tutor() { return *tutors->GetTutor<T>(); }
    // Turns "nothing due" into the word "none", so expectations compare plain names and a failure
    // prints which tutorial was picked.
    std::string Due() {
        tutorials::TutorBase* due = tutors->GetNeedTutor();
        return due != nullptr ? due->Name() : "none";
    }

    // Read through services.in_battle at each query; setting it takes effect at once.
    bool in_battle = false;
    std::unique_ptr<TutorController> tutors;
};

TEST_F(TutorControllerTest, FirstWaveRewardFollowsTheFirstClaimableRoadRewardAndTheSecondClaim) {
    struct Case {
        int max_wave, rewarded_level;
        bool need, completed;
    };
    // Completion follows the claim and not the wave reached: at max wave 22 the tutorial is needed
    // with road level 5 and completed with road level 21. Row {23, 21} has a claimable reward, yet
    // it is past the last one this tutorial cares about.
    const Case cases[] = {
        {1, 0, false, false},  // nothing passed yet
        {6, 0, true, false},   // wave 5 (shown as 4) claimable
        {22, 5, true, false},  // wave 21, shown as 20
        {23, 21, false, true}, // wave 22, shown as 21: beyond 20
        {23, 22, false, true}, // the whole road collected
        {22, 21, false, true}, // done, nothing claimable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("max wave {}, road level {}", c.max_wave, c.rewarded_level));
        // All rows share one user, and some step backwards, so both values are written each time
        // and nothing carries over from the row before.
        Road(c.max_wave, c.rewarded_level);
        EXPECT_EQ(Tutor<tutorials::TutorFirstWaveReward>().NeedTutor(), c.need);
        EXPECT_EQ(Tutor<tutorials::TutorFirstWaveReward>().IsCompleted(), c.completed);
    }
}

TEST_F(TutorControllerTest, UnitsUpgradeWaitsForTheSecondRoadClaimAndEndsWithAMythicAboveLevelOne) {
    struct Case {
        int rewarded_level;
        const char* units;
        bool need, completed;
    };
    // Unit 12 is the mythic one, unit 11 the common one. Road level 21 means the second reward is
    // collected; with it, unit 12 at level 1 keeps the tutorial due and level 2 ends it.
    const Case cases[] = {
        {21, R"({"11": 3})", true, false}, // a common unit's levels do not count
        {5, R"({"12": 1})", false, false}, // the second reward is not collected yet
        {21, R"({"12": 1})", true, false},
        {21, R"({"12": 2})", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        Road(23, c.rewarded_level);
        ApplyUser(std::string(R"({"units": )") + c.units + "}");
        EXPECT_EQ(Tutor<tutorials::TutorUnitsUpgrade>().NeedTutor(), c.need);
        EXPECT_EQ(Tutor<tutorials::TutorUnitsUpgrade>().IsCompleted(), c.completed);
    }
}

TEST_F(TutorControllerTest, ShopIsDueFromLevelTwoOnWithAKeyUntilItsSettingIsSet) {
    // Runs all twelve combinations. Only two are due: level 2 or 3, with one key and the setting
    // at 0.
    for (int level = 1; level <= 3; ++level) {
        for (int keys = 0; keys <= 1; ++keys) {
            for (int shop = 0; shop <= 1; ++shop) {
                SCOPED_TRACE(fmt::format("level {}, keys {}, shop {}", level, keys, shop));
                ApplyUser(fmt::format(R"({{"info": {{"level": {}}}}})", level));
                SetAmount(ARTIFACT_KEY, keys);
                Settings(shop, 0, 0);
                EXPECT_EQ(Tutor<tutorials::TutorShop>().NeedTutor(), level >= 2 && keys > 0 && shop == 0);
                // Completion hangs on the setting alone; neither a low level nor a missing key
                // changes it.
                EXPECT_EQ(Tutor<tutorials::TutorShop>().IsCompleted(), shop == 1);
            }
        }
    }
}

TEST_F(TutorControllerTest, RecruitNeedsTheShopAndThePriceAndQuestsNeedTheRecruit) {
    struct Case {
        int shop, recruit, quests;
        int scrolls; // the recruit price is 10 scrolls
        bool recruit_need, quests_need;
    };
    // The second and third rows differ by one scroll, 9 against 10, which pins the price as enough
    // when met exactly. The last row has the recruit done without the shop and with no scrolls:
    // quests are still due, so they look at the recruit setting only.
    const Case cases[] = {
        {0, 0, 0, 10, false, false}, {1, 0, 0, 9, false, false}, {1, 0, 0, 10, true, false},
        {1, 1, 0, 10, false, true},  {1, 1, 1, 10, false, false}, {0, 1, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("settings {}/{}/{}, scrolls {}", c.shop, c.recruit, c.quests, c.scrolls));
        Settings(c.shop, c.recruit, c.quests);
        SetAmount(lobby_test::SCROLL, c.scrolls);
        EXPECT_EQ(Tutor<tutorials::TutorRecruit>().NeedTutor(), c.recruit_need);
        EXPECT_EQ(Tutor<tutorials::TutorRecruit>().IsCompleted(), c.recruit == 1);
        EXPECT_EQ(Tutor<tutorials::TutorQuests>().NeedTutor(), c.quests_need);
        EXPECT_EQ(Tutor<tutorials::TutorQuests>().IsCompleted(), c.quests == 1);
    }
}

TEST_F(TutorControllerTest, TheEarliestDueTutorialOfTheListWinsAndNoneIsDueInBattleOrBeforeTheScriptedBattlesEnd) {
    // Makes several tutorials ready at once: level 2 and a key for the shop, the recruit setting
    // for quests, and unit 12 at level 1 for the upgrade, which then waits only for the road. Each
    // Road call below brings in one that stands earlier in the list.
    ApplyUser(R"({"info": {"level": 2}, "units": {"12": 1}})");
    SetAmount(ARTIFACT_KEY, 1);
    SetAmount(lobby_test::SCROLL, 10);
    Settings(0, 1, 0);
    Road(1, 0);
    EXPECT_EQ(Due(), "TutorShop") << "shop and quests are due, the shop comes first";
    // The second reward is claimed, so the upgrade becomes due and beats the shop, which is still
    // due.
    Road(23, 21);
    EXPECT_EQ(Due(), "TutorUnitsUpgrade");
    // Wave 21 is claimable again and the second claim is undone, so the first-reward tutorial is
    // due and the upgrade is not.
    Road(22, 5);
    EXPECT_EQ(Due(), "TutorFirstWaveReward");

    // Between two scripted battles (a stage above 0) none is due either: the next battle follows at once.
    ApplyUser(R"({"info": {"tutor": 2}})");
    EXPECT_EQ(Due(), "none");
    EXPECT_FALSE(tutors->OnLevelUp());
    // Only the stage goes back to 0, and the same tutorial returns, so the stage alone had held it
    // off.
    ApplyUser(R"({"info": {"tutor": 0}})");
    EXPECT_EQ(Due(), "TutorFirstWaveReward");

    in_battle = true;
    EXPECT_EQ(Due(), "none");
    EXPECT_FALSE(tutors->CheckGameStart());
    EXPECT_FALSE(tutors->CheckLevelEnd());
    EXPECT_FALSE(tutors->OnLevelUp());
    // Each tutorial must refuse by itself in battle, not just the controller's search over them.
    for (const auto& tutor : tutors->AllTutors()) {
        EXPECT_FALSE(tutor->NeedTutor()) << tutor->Name();
    }
}

TEST_F(TutorControllerTest, ARunningChainKeepsTheHooksFromStartingAnotherUntilAReloadDropsIt) {
    Build();
    ApplyUser(R"({"info": {"level": 2}})");
    SetAmount(ARTIFACT_KEY, 1);
    // An open window holds the chain at its first step.
    ASSERT_NE(stubs.SettingsWindow(), nullptr);
    ASSERT_TRUE(driver.Settle());

    // True means that a chain was started. It stays at its first step because the settings window
    // is still open.
    EXPECT_TRUE(tutors->CheckGameStart());
    EXPECT_EQ(tutors->Running(), &Tutor<tutorials::TutorShop>());
    EXPECT_TRUE(tutorials::TutorShop::IsRunning());
    // Without a running chain this would be due, and it stands before the shop in the list, so the
    // refusals below come from the chain.
    Road(6, 0); // a level-up's answer makes the first road reward claimable
    EXPECT_FALSE(tutors->OnLevelUp());
    EXPECT_FALSE(tutors->CheckLevelEnd());
    EXPECT_EQ(tutors->Running(), &Tutor<tutorials::TutorShop>());

    // Reload must clear both the controller's running tutorial and the shop's static flag.
    tutors->Reload();
    EXPECT_EQ(tutors->Running(), nullptr);
    EXPECT_FALSE(tutorials::TutorShop::IsRunning()) << "an orphaned chain would lock the artifacts for good";
    // Closing the window removes what held the chain. A chain that had survived the reload would
    // move on during the settle below.
    controller->CloseAllScreens();
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(tutors->Running(), nullptr) << "the dropped chain does not go on";
    EXPECT_EQ(hud->Locker()->GetAllLocks(), std::vector<std::string>{});
    EXPECT_EQ(Due(), "TutorFirstWaveReward") << "the hooks start tutorials again";
}

// The artifacts page lists every artifact, owned or not; with none owned the shop tutorial's press has nothing to
// point at: the step rejects (its chain stops) with no shade, highlight or lock left behind. (The press of an
// owned card is followed through the running game.)
TEST_F(TutorControllerTest, TheShopTutorialsArtifactStepRejectsWhenNoArtifactIsOwned) {
    Build();
    Lobby()->SelectTab(hud::MainScreen::TAB_ARTIFACTS, false);
    // Two cards are listed, so the rejection below comes from none being owned and not from an
    // empty page.
    ASSERT_EQ(Lobby()->ArtifactsScreen()->Artifacts().size(), 2u);
    // The step is called directly, without the chain that would normally lead to it.
    engine::Promise<void> none = Tutor<tutorials::TutorShop>().ToArtifact();
    ASSERT_TRUE(driver.Settle());
    ASSERT_TRUE(none.IsRejected());
    EXPECT_NE(none.GetError().ToString().find("no card of an owned artifact"), std::string::npos);
    EXPECT_EQ(engine.FindObjectOfType<tutorials::UniversalTutorScreen>(), nullptr);
    EXPECT_EQ(hud->Locker()->GetAllLocks(), std::vector<std::string>{});
}

TEST_F(TutorControllerTest, WaitWindowOpenTakesAnOpenWindowAtOnceAndOtherwiseOnlyItsOwnType) {
    Build();
    auto& tutor = Tutor<tutorials::TutorQuests>();
    ASSERT_NE(stubs.RecruitWindow(), nullptr);
    // The recruit window is already open, so the promise is resolved on return, before any frame
    // has run.
    auto at_once = tutor.WaitWindowOpen<test_support::stubs::RecruitWindow>();
    EXPECT_TRUE(at_once.IsResolved());
    EXPECT_NE(at_once.Value().Get(), nullptr);

    // The recruit window is still open here, yet a wait for another type must not take it.
    auto later = tutor.WaitWindowOpen<test_support::stubs::QuestsWindow>();
    ASSERT_NE(stubs.SettingsWindow(), nullptr);
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(later.IsPending()) << "another type does not end the wait";
    controller->CloseAllScreens();
    ASSERT_TRUE(driver.Settle());
    EXPECT_TRUE(later.IsPending()) << "nor does no window";
    ASSERT_NE(stubs.QuestsWindow(), nullptr);
    // No frame runs between opening the window and this check, so the wait ends as part of the
    // opening.
    ASSERT_TRUE(later.IsResolved());
    EXPECT_EQ(later.Value().Get(), controller->GetOpenWindow<test_support::stubs::QuestsWindow>());
}

} // namespace
