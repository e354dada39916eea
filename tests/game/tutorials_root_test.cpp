// The lobby tutorials under the running game against the stand-in: a seeded player is led through all five by
// pressing only what a dialog or a highlight shows, and the claim and window failures leave no input lock held.
#include "battle/player_component.h"
#include "battle/playfield_view.h"
#include "battle/unit_position_view.h"
#include "battle/unit_positions_view.h"
#include "core/locker.h"
#include "engine/widgets/canvas.h"
#include "game/game.h"
#include "game/game_tutorials.h"
#include "game_fixture.h"
#include "hud/battle/in_game_content.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "match/tutor_rules.h"
#include "player/player_context.h"
#include "player/user_data.h"
#include "player/user_settings.h"
#include "server/fault_injector.h"
#include "server/player_record.h"
#include "support/no_tutorials.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "tutorials/button_highlight.h"
#include "tutorials/playfield_tutor_controller1.h"
#include "tutorials/playfield_tutor_controller_base.h"
#include "tutorials/tutor_controller.h"
#include "tutorials/tutor_dialog.h"
#include "tutorials/tutor_first_wave_reward.h"
#include "tutorials/tutor_hand_anim.h"
#include "tutorials/tutor_new_element_window.h"
#include "tutorials/tutor_quests.h"
#include "tutorials/tutor_recruit.h"
#include "tutorials/tutor_shop.h"
#include "tutorials/tutor_units_upgrade.h"
#include "tutorials/universal_tutor_screen.h"
#include "ui/basic_button.h"
#include "ui/button_text.h"
#include "ui/windows_controller.h"
#include "windows/change_name_window.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using game::Game;
using game::LoadState;

constexpr int MONEY1 = 1;
constexpr int SCROLL = 4;
constexpr int ARTIFACT_KEY = 12;
constexpr int MYTHIC_UNIT = 51;
constexpr int MYTHIC_CARD = 1051;
constexpr int ARTIFACT_CARD = 2002;
constexpr int MINING_GROUP = 6;

// What the lobby tutorials need: mythic unit 51 with the cards and coins of its next level, an artifact key and a
// mining pack that takes it, and the recruit's price.
void GiveWhatTheLobbyTutorialsNeed(server::PlayerRecord& player) {
    player.units[MYTHIC_UNIT] = 1;
    player.Add(MYTHIC_CARD, 5);
    player.Add(MONEY1, 10000);
    player.Add(ARTIFACT_KEY, 1);
    player.Add(SCROLL, 20);
    player.bank_packs[601] = {601, MINING_GROUP, 1, {{ARTIFACT_CARD, 1}}, {{ARTIFACT_KEY, 1}},
                              std::nullopt, std::nullopt, 0, 0, 0};
}

// A player past the scripted battles: level 2, waves 1 and 2 of the road passed (both rewards claimable), with
// what the lobby tutorials need.
void SeedLobbyPlayer(server::PlayerRecord& player) {
    player.level = 2;
    player.max_wave = 3;
    GiveWhatTheLobbyTutorialsNeed(player);
}

class TutorialsRootTest : public game_test::GameFixture {
protected:
    TutorialsRootTest() {
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        test_support::AddWindowServiceDumps();
    }
    ~TutorialsRootTest() override { tutorials::TutorShop::ClearRunning(); }

    void StartUp(void (*seed)(server::PlayerRecord&), int tutorial_stage = 0) {
        server::ServerOptions options;
        options.seed_new_player = seed;
        options.new_player_tutor = tutorial_stage;
        StartServer(std::move(options));
        CreateGame();
        ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    }
    static tutorials::TutorController& Tutors() {
        return dynamic_cast<game::GameTutorials&>(*Game::TutorController()).Controller();
    }
    template <class T> static T& Tutor() { return *Tutors().GetTutor<T>(); }

    // What the tutorial shows to press now: a dialog whose text is complete, else a button lifted above the shade.
    engine::GameObject* Shown() {
        for (tutorials::TutorDialog* dialog : engine.FindObjectsOfType<tutorials::TutorDialog>()) {
            if (dialog->CloseAvailable()) {
                return &dialog->GetGameObject();
            }
        }
        if (!Shaded()) {
            return nullptr;
        }
        for (ui::BasicButton* button : engine.FindObjectsOfType<ui::BasicButton>()) {
            const engine::Canvas* canvas = button->GetGameObject().GetComponent<engine::Canvas>();
            if (canvas != nullptr && canvas->OverrideSorting() && canvas->SortingLayerName() == "Front" &&
                canvas->SortingOrder() == tutorials::ButtonHighlight::BUTTON_CANVAS_ORDER) {
                return &button->GetGameObject();
            }
        }
        return nullptr;
    }
    bool Shaded() { return engine.FindObjectOfType<tutorials::UniversalTutorScreen>() != nullptr; }

    // Presses what is shown until the tutorials rest: no chain runs and nothing is shown for two seconds. A
    // window the tutorials do not point into (a reward, a level-up, a level end) is closed with the back key once
    // nothing has been shown for a second. A normal battle that Play starts is lost at once (the test stands in for
    // the player there); a scripted one is played (PlayScripted). Or until `until` holds, when given.
    void FollowTheTutorials(const std::function<bool()>& until = {}, int max_steps = 2400) {
        int idle = 0;
        for (int step = 0; step < max_steps && !(idle >= 8 && Resting()); ++step) {
            if (until && until()) {
                return;
            }
            driver.Advance(0.25);
            battle::PlayfieldView* battle = game->Playfiled().Get();
            auto* script = battle != nullptr
                               ? dynamic_cast<tutorials::PlayfieldTutorControllerBase*>(battle->TutorController())
                               : nullptr;
            if (battle != nullptr && script == nullptr) {
                if (lost.Get() != battle) {
                    lost = engine::Handle<battle::PlayfieldView>(battle);
                    ++battles;
                    battle->Lose();
                } else if (Game::Windows()->CurrentScreen().Value().Get() != nullptr) {
                    Game::Windows()->CloseAllScreens();
                }
                idle = 0;
                continue;
            }
            if (script != nullptr && scripted.Get() != battle) {
                scripted = engine::Handle<battle::PlayfieldView>(battle);
                ++scripted_battles;
            }
            engine::GameObject* target = Shown();
            if (target == nullptr && !engine.FindObjectsOfType<tutorials::TutorDialog>().empty()) {
                idle = 0; // a dialog still typing
                continue;
            }
            if (target == nullptr) {
                ui::AbstractWindow* current = Game::Windows()->CurrentScreen().Value().Get();
                change_name_shown = change_name_shown || dynamic_cast<windows::ChangeNameWindow*>(current) != nullptr;
                if (current == nullptr && script != nullptr) {
                    idle = 0;
                    PlayScripted(*battle, *script);
                    continue;
                }
                ++idle;
                if (idle >= 4 && current != nullptr && dynamic_cast<tutorials::TutorNewElementWindow*>(current) == nullptr) {
                    driver.Back();
                    ++backs;
                    idle = 0;
                }
                continue;
            }
            idle = 0;
            if (!driver.IsReachable(*target)) {
                continue; // a request's input lock, or a window still opening
            }
            if (Shaded() && !shade_checked && battle == nullptr) {
                // Under the shade nothing but the lifted button takes a tap.
                shade_checked = true;
                hud::HomeScreen* home = hud::CurrentMainScreen()->HomeScreen();
                EXPECT_FALSE(driver.IsReachable(home->SettingsButton()->GetGameObject()));
            }
            ASSERT_TRUE(driver.Click(*target)) << driver.ScreenDump();
            ++presses;
        }
    }

    // No lobby chain runs, and no battle, scripted or not, is on or still to come.
    bool Resting() const {
        return Tutors().Running() == nullptr && game->Playfiled().Get() == nullptr && Game::User()->Tutor() == 0;
    }

    // One move of the player in a scripted battle: the cells a drag hand joins, else the control a hand points at
    // (of two hands, the one inside the panel the other opens), else free play as a player would: a summon while it
    // adds a unit, else a merge the script allows.
    void PlayScripted(battle::PlayfieldView& battle, tutorials::PlayfieldTutorControllerBase& script) {
        battle::PlayerComponent& side = battle.Player();
        if (auto* first = dynamic_cast<tutorials::PlayfieldTutorController1*>(&script)) {
            if (first->FromPosition() != nullptr && first->ToPosition() != nullptr) {
                ASSERT_NE(tutorials::TutorHandAnim::Instance(), nullptr) << "a drag the hand does not show";
                side.Positions()->Drag(*first->FromPosition(), *first->ToPosition());
                ++hand_presses;
                return;
            }
        }
        const std::vector<tutorials::TutorHandAnim*> hands = engine.FindObjectsOfType<tutorials::TutorHandAnim>();
        if (!hands.empty()) {
            engine::GameObject* press = nullptr;
            for (tutorials::TutorHandAnim* hand : hands) {
                engine::GameObject* control = hand->GetGameObject().Parent();
                if (control != nullptr && driver.IsReachable(*control) &&
                    (press == nullptr || hand != tutorials::TutorHandAnim::Instance())) {
                    press = control;
                }
            }
            if (press != nullptr) {
                driver.Click(*press);
                ++hand_presses;
            }
            return;
        }
        hud::InGameContent* content = engine.FindObjectOfType<hud::InGameContent>();
        const std::size_t units = side.GetAllUnits().size();
        if (content != nullptr && content->SummonButton() != nullptr &&
            driver.IsReachable(content->SummonButton()->GetGameObject())) {
            driver.Click(content->SummonButton()->GetGameObject());
        }
        if (side.GetAllUnits().size() > units) {
            return;
        }
        const auto& rules = static_cast<const match::TutorRules&>(script);
        for (const battle::UnitPositionsView::Move& move : side.Positions()->GetAvailableMoves(true)) {
            if (rules.CanMoveFromTo(*move.first, *move.second) && side.Positions()->Drag(*move.first, *move.second)) {
                return;
            }
        }
    }
    std::vector<std::string> HeldLocks() const { return Game::Locker()->GetAllLocks(); }

    test_support::UiDriver driver{engine};
    int presses = 0;
    int battles = 0;
    int backs = 0;
    int scripted_battles = 0;
    int hand_presses = 0;
    bool change_name_shown = false;
    engine::Handle<battle::PlayfieldView> lost;
    engine::Handle<battle::PlayfieldView> scripted;
    bool shade_checked = false;
};

TEST_F(TutorialsRootTest, ASeededPlayerIsLedThroughAllFiveLobbyTutorialsPressingOnlyWhatTheyShow) {
    StartUp(&SeedLobbyPlayer);
    // Until the battle that the units tutorial's last step (Play) starts has ended.
    FollowTheTutorials([this] { return battles == 1 && game->Playfiled().Get() == nullptr; });
    player::UserData& user = *Game::User();
    EXPECT_TRUE(Tutor<tutorials::TutorFirstWaveReward>().IsCompleted());
    EXPECT_TRUE(Tutor<tutorials::TutorUnitsUpgrade>().IsCompleted()) << "the mythic unit was upgraded";
    EXPECT_TRUE(user.IsUnitsAvailable().Value());
    EXPECT_FALSE(user.IsShopAvailable().Value());
    EXPECT_TRUE(shade_checked);
    EXPECT_EQ(battles, 1) << "the units tutorial ends on Play";
    EXPECT_GE(presses, 12) << "a dialog and two claims, then the units tutorial's nine presses";

    // That battle's level end leads into the shop and artifacts; each later tutorial waits for the next level end,
    // so the player plays on from the home page. The "shop" setting is set before the shop tab is pointed at.
    FollowTheTutorials([this] {
        hud::MainScreen* lobby = hud::CurrentMainScreen();
        return lobby != nullptr && lobby->TabShop() != nullptr && Shown() == &lobby->TabShop()->GetGameObject();
    });
    EXPECT_TRUE(user.Settings()->IsShopAvailable()) << "set before the shop tab is pressed";
    EXPECT_FALSE(Tutor<tutorials::TutorShop>().NeedTutor()) << "a reload now would not start the shop again";
    FollowTheTutorials();
    EXPECT_TRUE(Tutor<tutorials::TutorShop>().IsCompleted());
    EXPECT_FALSE(tutorials::TutorShop::IsRunning());
    EXPECT_TRUE(user.IsShopAvailable().Value());
    EXPECT_TRUE(user.IsArtifactsAvailable().Value());
    for (int play = 0; play < 4 && !Tutor<tutorials::TutorQuests>().IsCompleted(); ++play) {
        hud::HomeScreen* home = hud::CurrentMainScreen()->HomeScreen();
        ASSERT_TRUE(driver.Click(home->PlayButton()->GetGameObject())) << driver.ScreenDump();
        FollowTheTutorials();
    }
    EXPECT_TRUE(Tutor<tutorials::TutorRecruit>().IsCompleted());
    EXPECT_TRUE(Tutor<tutorials::TutorQuests>().IsCompleted());
    EXPECT_TRUE(user.IsRecruitAvailable().Value());
    EXPECT_TRUE(user.IsQuestsAvailable().Value());
    EXPECT_EQ(battles, 3) << "the shop after the first level end, the recruit and the quests after one each";
    EXPECT_EQ(Tutors().Running(), nullptr);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(Game::Windows()->CurrentScreen().Value().Get(), nullptr) << "no screen stuck";
    EXPECT_EQ(HeldLocks(), std::vector<std::string>{});
}

// A new player at the first scripted battle with what the lobby tutorials need (mythic unit 51's recipe is the one
// the third battle's script completes), and experience that the three battles take past level 1.
constexpr int EXP = 11;

void SeedNewPlayerForEveryTutorial(server::PlayerRecord& player) {
    GiveWhatTheLobbyTutorialsNeed(player);
    player.Add(EXP, 60);
}

TEST_F(TutorialsRootTest, ANewPlayerPlaysTheThreeScriptedBattlesAndIsLedThroughEveryLobbyTutorial) {
    StartUp(&SeedNewPlayerForEveryTutorial, 1);
    ASSERT_NE(game->Playfiled().Get(), nullptr) << "the first scripted battle starts at once";
    player::UserData& user = *Game::User();
    // The three battles one after another, the change-name window, then the road and units tutorials, whose last
    // step (Play) starts a normal battle.
    FollowTheTutorials([this] { return battles == 1 && game->Playfiled().Get() == nullptr; });
    EXPECT_EQ(scripted_battles, 3);
    EXPECT_EQ(user.Tutor(), 0);
    EXPECT_TRUE(change_name_shown) << "the third battle ends with the change-name window";
    EXPECT_GE(hand_presses, 10) << "the first battle's summons and drag, the second's gambles";
    EXPECT_TRUE(Tutor<tutorials::TutorFirstWaveReward>().IsCompleted());
    EXPECT_TRUE(Tutor<tutorials::TutorUnitsUpgrade>().IsCompleted());

    FollowTheTutorials();
    for (int play = 0; play < 4 && !Tutor<tutorials::TutorQuests>().IsCompleted(); ++play) {
        hud::HomeScreen* home = hud::CurrentMainScreen()->HomeScreen();
        ASSERT_TRUE(driver.Click(home->PlayButton()->GetGameObject())) << driver.ScreenDump();
        FollowTheTutorials();
    }
    for (const auto& tutor : Tutors().AllTutors()) {
        EXPECT_TRUE(tutor->IsCompleted()) << tutor->Name();
    }
    EXPECT_TRUE(user.IsUnitsAvailable().Value());
    EXPECT_TRUE(user.IsShopAvailable().Value());
    EXPECT_TRUE(user.IsArtifactsAvailable().Value());
    EXPECT_TRUE(user.IsRecruitAvailable().Value());
    EXPECT_TRUE(user.IsQuestsAvailable().Value());
    EXPECT_EQ(Tutors().Running(), nullptr);
    EXPECT_EQ(tutorials::TutorHandAnim::Instance(), nullptr) << "no hand left from the battles";
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(Game::Windows()->CurrentScreen().Value().Get(), nullptr) << "no screen stuck";
    EXPECT_EQ(HeldLocks(), std::vector<std::string>{});
}

// Only the road: its two rewards claimable.
void SeedRoadPlayer(server::PlayerRecord& player) {
    player.max_wave = 3;
}

// The station keeps its claim button hidden after a refused claim, until the road changes: the road tutorial stops
// with nothing held and no shade, is not due while the claim is held back (its final action would start it again
// and again), and leads the player to the claim after the next load.
TEST_F(TutorialsRootTest, AClaimTheServerRefusesReleasesTheRewardLockAndTheRoadTutorialWaitsForTheNextLoad) {
    StartUp(&SeedRoadPlayer);
    server->InjectFault(server::Fault{server::FaultKind::ErrorText, "wave_road_reward", "No road reward", 1});
    ASSERT_TRUE(RunUntil([this] { return Shown() != nullptr; }, 600));
    ASSERT_TRUE(driver.Click(*Shown())); // the dialog
    ASSERT_TRUE(RunUntil([this] { return Shown() != nullptr; }, 600));
    ASSERT_TRUE(driver.Click(*Shown())); // the claim
    ASSERT_TRUE(RunUntil([this] { return CountLogs("the server refused the road reward's claim") == 1; }, 600));
    EXPECT_FALSE(Game::Locker()->IsLockedByKey(core::Locker::TUTOR_FIRST_WAVE_REWARD)) << "the refused claim";
    EXPECT_EQ(Tutors().Running(), nullptr);
    EXPECT_FALSE(Tutor<tutorials::TutorFirstWaveReward>().NeedTutor()) << "the claim is held back";
    RunFrames(120);
    EXPECT_EQ(HeldLocks(), std::vector<std::string>{});
    EXPECT_FALSE(Shaded());
    EXPECT_EQ(Shown(), nullptr);

    game->Reload(false, true);
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    FollowTheTutorials();
    EXPECT_TRUE(Tutor<tutorials::TutorFirstWaveReward>().IsCompleted());
    EXPECT_EQ(HeldLocks(), std::vector<std::string>{});
    EXPECT_FALSE(Shaded());
}

// A new player with the recruit's price.
void SeedPlayerWithScrolls(server::PlayerRecord& player) {
    player.Add(SCROLL, 20);
}

// The recruit and the quests tutorials open with a new-element window; refused (the window service takes no new
// window), the chain stops there, holds nothing, and its final action still sets the tutorial's setting, so that
// it is not due again; the feature's button was never presented, so its flag stays down.
struct RefusedChain {
    const char* name;
    bool recruit_done; // the recruit before it, for the quests
    bool (player::UserSettings::*setting)() const;
    const engine::ReadOnlyReactiveProperty<bool>& (player::UserData::*available)() const;
};

class RefusedNewElementTest : public TutorialsRootTest, public ::testing::WithParamInterface<RefusedChain> {};

TEST_P(RefusedNewElementTest, ARefusedNewElementWindowStopsTheChainWithNothingHeldAndItsFinalActionStillRuns) {
    const RefusedChain& chain = GetParam();
    StartUp(&SeedPlayerWithScrolls);
    ASSERT_EQ(Tutors().Running(), nullptr);
    player::UserData& user = *Game::User();
    user.Settings()->SetShopAvailable(true);
    user.Settings()->SetRecruitAvailable(chain.recruit_done);
    ASSERT_FALSE((user.Settings()->*chain.setting)());
    Game::Windows()->AddNewWindowsCreationAvailableLock("test");
    EXPECT_TRUE(Tutors().OnLevelUp());
    EXPECT_EQ(Tutors().Running(), nullptr) << "the chain stopped at its new-element window";
    Game::Windows()->RemoveNewWindowsCreationAvailableLock("test");
    EXPECT_FALSE((user.*chain.available)().Value()) << "the button was never presented";
    EXPECT_TRUE((user.Settings()->*chain.setting)()) << "the final action sets it after a failure too";
    EXPECT_EQ(HeldLocks(), std::vector<std::string>{});
    EXPECT_EQ(Shown(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    RecruitAndQuests, RefusedNewElementTest,
    ::testing::Values(RefusedChain{"recruit", false, &player::UserSettings::IsRecruitAvailable,
                                   &player::UserData::IsRecruitAvailable},
                      RefusedChain{"quests", true, &player::UserSettings::IsQuestsAvailable,
                                   &player::UserData::IsQuestsAvailable}),
    [](const ::testing::TestParamInfo<RefusedChain>& param) { return std::string(param.param.name); });

TEST_F(TutorialsRootTest, AReloadDropsTheRunningChainAndTheKeptControllerStartsItAgain) {
    StartUp(&SeedLobbyPlayer);
    tutorials::TutorController* before = &Tutors();
    ASSERT_EQ(Tutors().Running(), &Tutor<tutorials::TutorFirstWaveReward>());
    ASSERT_TRUE(RunUntil([this] { return Shown() != nullptr; }, 600));
    game->Reload(false, true);
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    EXPECT_EQ(&Tutors(), before) << "the controller is kept over reloads";
    EXPECT_EQ(Tutors().Running(), &Tutor<tutorials::TutorFirstWaveReward>()) << "due again on the new player";
    ASSERT_TRUE(RunUntil([this] { return Shown() != nullptr; }, 600));
    EXPECT_EQ(engine.FindObjectsOfType<tutorials::TutorDialog>().size(), 1u) << "one chain, one dialog";
}

TEST_F(TutorialsRootTest, AGivenControllerStandsInForTheRealOneAndNoTutorialStateIsInstalled) {
    server::ServerOptions options;
    options.seed_new_player = &SeedLobbyPlayer;
    StartServer(std::move(options));
    game::GameServices services;
    auto fake = std::make_unique<test_support::NoTutorials>();
    test_support::NoTutorials& tutorials = *fake;
    services.tutorials = std::move(fake);
    CreateGame(std::move(services));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    EXPECT_EQ(tutorials.Checks(), 1);
    EXPECT_EQ(game->PlayerContext().Tutorials(), nullptr);
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_FALSE(Game::User()->IsUnitsAvailable().Value()) << "nothing opens the tabs";
}

} // namespace

