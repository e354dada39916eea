// The battle HUD's player panels: shown in normal battles only, each side's player, and a card per mythic unit the
// player's side can summon now.
#include "battle/playfield_tutor_controller_base.h"
#include "battle_hud_fixture.h"
#include "hud/battle/player_panel_in_hud_view.h"
#include "hud/lobby/lobby_hooks.h"
#include "match/summon_controller.h"
#include "network/server_user.h"
#include "player/user_units.h"
#include "static_data/unit.h"
#include "support/lobby_stub_windows.h"
#include "ui/tween_slider_float.h"

#include <cmath>
#include <gmock/gmock.h>

namespace {

using hud::PlayerPanelInHudView;

// Battle HUD fixture with the lobby's hooks filled in, because a click on a mythic card opens a
// lobby window. The window requests are recorded by the stubs and not carried out.
class PlayerPanelInHudTest : public hud_test::BattleHudTest {
protected:
    // The missions table is emptied for every test here. The levels are passed on only when a
    // derived fixture gives its own, so nullptr leaves that table out of the map.
    explicit PlayerPanelInHudTest(const char* levels = nullptr)
        : BattleHudTest(levels != nullptr ? std::map<std::string, std::string>{{"missions", "{}"}, {"user_levels", levels}}
                                          : std::map<std::string, std::string>{{"missions", "{}"}}) {
        test_support::RegisterLobbyStubWindows(engine);
        // The hooks are shared by the whole process and point at members of this fixture.
        hud::Lobby().playfield = &holder;
        hud::Lobby().windows = &stubs;
    }
    // Resets the shared hooks, since the members they point at end with this fixture and the next
    // test would otherwise find dangling pointers.
    ~PlayerPanelInHudTest() override { hud::Lobby() = hud::LobbyHooks{}; }

    PlayerPanelInHudView& Panel() const { return *Battle().PlayerPanel(); }
    PlayerPanelInHudView& Partner() const { return *Battle().PartnerPanel(); }
    match::SummonController& Summoner() const {
        return *Side().GetGameObject().GetComponent<match::SummonController>();
    }
    // A card that is dead or has no unit is listed as -1 and not skipped, so a leftover card makes
    // the comparison with the expected ids fail.
    std::vector<int> MythicIds() const {
        std::vector<int> ids;
        for (const auto& card : Panel().Mythic()) {
            ids.push_back(card.Get() != nullptr && card->Unit() != nullptr ? card->Unit()->Id : -1);
        }
        return ids;
    }
    // Gives nullptr both for a missing object and for one without a text, so a path can be checked
    // before it is read.
    engine::RichText* Find(PlayerPanelInHudView& panel, const std::string& path) const {
        engine::GameObject* found = panel.GetGameObject().Find(path);
        return found != nullptr ? found->GetComponent<engine::RichText>() : nullptr;
    }

    // The lambda reads the controller when it is called, so one assigned after this fixture's
    // construction is used as well.
    test_support::StubLobbyWindows stubs{[this] { return controller; }};
};

TEST_F(PlayerPanelInHudTest, ThePanelsShowInANormalBattleOnlyEachWithItsSidesPlayer) {
    BuildHud();
    EXPECT_FALSE(Panel().GetGameObject().ActiveInHierarchy()) << "no battle";
    Start();
    ASSERT_TRUE(Panel().GetGameObject().ActiveInHierarchy());
    ASSERT_TRUE(Partner().GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(Find(Panel(), "Nick")->Text(), Side().User()->Nick().Value());
    EXPECT_EQ(Find(Partner(), "Nick")->Text(), playfield->Bot().User()->Nick().Value());
    EndMatch();
    EXPECT_FALSE(Panel().GetGameObject().ActiveSelf()) << "the battle is over";

    engine::GameObject* object = engine.Instantiate(battle::BattlePrefabPaths{}.playfield);
    playfield = object->GetComponent<battle::PlayfieldView>();
    // The tutorial controller is set up before the holder announces the playfield, so the HUD
    // already meets it as a tutorial battle.
    playfield->InitTutor<battle::PlayfieldTutorControllerBase>(MatchContext());
    holder.Set(playfield);
    driver.Frames(1);
    EXPECT_FALSE(Panel().GetGameObject().ActiveSelf()) << "a tutorial battle";
    EXPECT_FALSE(Partner().GetGameObject().ActiveSelf());
}

TEST_F(PlayerPanelInHudTest, AMythicCardComesOnceWhenItsRecipeIsCompleteAndGoesWhenItBreaks) {
    // The player owns unit 51 before the battle starts. Owning it is not enough for a card, as the
    // empty list after Start() shows; the recipe must also stand on the field.
    const auto owned = engine::json::ReadText<network::ServerUser>(R"({"units": {"51": 1}})");
    user->Update(&owned);
    Start();
    const static_data::Unit& mythic = *data->Units().Get(51);
    EXPECT_TRUE(MythicIds().empty());
    std::vector<battle::UnitView*> recipe;
    // Summons each unit the recipe asks for. After the last one the side can summon the mythic,
    // and its card must be there without a frame in between.
    for (const static_data::Unit* need : mythic.NeedUnits()) {
        recipe.push_back(Summoner().Summon(*need));
        ASSERT_NE(recipe.back(), nullptr);
    }
    ASSERT_TRUE(Side().CanSummonMythic(mythic));
    EXPECT_EQ(MythicIds(), std::vector<int>{51});
    // Two more units change what stands on the field twice while the recipe stays complete. A
    // panel that added a card on every change would now list 51 three times.
    ASSERT_NE(Summoner().Summon(*data->Units().Get(12)), nullptr);
    ASSERT_NE(Summoner().Summon(*data->Units().Get(12)), nullptr);
    EXPECT_EQ(MythicIds(), std::vector<int>{51}) << "once, however often the count changes";

    driver.Frames(1);
    ASSERT_TRUE(driver.Click(Panel().Mythic()[0]->GetGameObject())) << driver.ScreenDump();
    EXPECT_EQ(stubs.Requests(), std::vector<std::string>{"MythicUnitsWindow(unit 51)"});

    // The mythic takes its recipe units off the field, so the condition for the card no longer
    // holds.
    ASSERT_NE(Summoner().SummonMythic(mythic), nullptr) << "the summon uses up the recipe";
    driver.Frames(1);
    EXPECT_TRUE(MythicIds().empty());
}

// Two levels, the second (the last) asking for nothing more.
class PlayerPanelLastLevelTest : public PlayerPanelInHudTest {
protected:
    // Level 1 needs 100 of item 11, while level 2 has no need at all. That is the case where the
    // bar has no target to measure against.
    PlayerPanelLastLevelTest()
        : PlayerPanelInHudTest(R"({"1": {"id": 1, "need": {"id": 11, "cnt": 100}}, "2": {"id": 2}})") {}
};

TEST_F(PlayerPanelLastLevelTest, AtTheLastLevelTheBarIsFullAndTheNeedReadsZero) {
    // The player is placed directly on level 2 with 120 of the item, so the text reads 120 owned
    // over a need of 0.
    const auto record = engine::json::ReadText<network::ServerUser>(R"({"info": {"level": 2}, "items": {"11": 120}})");
    user->Update(&record);
    ASSERT_NE(user->Level().Value(), nullptr);
    ASSERT_EQ(user->Level().Value()->Id, 2);
    Start();
    engine::RichText* exp = Find(Panel(), "ExpBar/ExpText");
    ASSERT_NE(exp, nullptr);
    EXPECT_EQ(exp->Text(), "120/0");
    auto* bar = Panel().GetGameObject().Find("ExpBar")->GetComponent<ui::TweenSliderFloat>();
    ASSERT_NE(bar, nullptr);
    // With a need of zero there is nothing to divide by. The bar must still hold a real number,
    // and it must stand at its maximum.
    EXPECT_FALSE(std::isnan(bar->RealValue.Value()));
    EXPECT_FLOAT_EQ(bar->RealValue.Value(), bar->maxValue);
}

} // namespace
