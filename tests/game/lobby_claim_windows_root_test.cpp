// The lobby's pass, quests and offline-earnings windows under the running game: the lobby's buttons open the real
// windows, their claims go to the stand-in, and the start-up waits for the offline earnings to be collected.
#include "engine/clock.h"
#include "engine/curl_http_client.h"
#include "engine/json.h"
#include "engine/sdk/fake_store_sdk.h"
#include "foundation/game_hooks.h"
#include "game/game.h"
#include "game_fakes.h"
#include "game_fixture.h"
#include "hud/lobby/lobby_buttons.h"
#include "hud/lobby/lobby_hooks.h"
#include "hud/lobby/main_screen.h"
#include "network/operations/level_end_operation.h"
#include "network/operations/level_start_operation.h"
#include "player/player_context.h"
#include "player/user_bank_pack_item.h"
#include "static_data/item.h"
#include "static_data/static_bank_item.h"
#include "static_data/static_data.h"
#include "player/user_daily_quests.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "player/user_offline_earnings.h"
#include "player/user_pass.h"
#include "support/ui_driver.h"
#include "support/window_service_dumps.h"
#include "ui/windows_controller.h"
#include "ui_views/price_buttons.h"
#include "windows/claimed_windows.h"
#include "windows/offline_earnings_window.h"
#include "windows/pass_buy_windows.h"
#include "windows/pass_window.h"
#include "windows/quests_window.h"
#include "windows/window_frames.h"

#include <gtest/gtest.h>

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;

using game_test::START_MS;

class LobbyClaimWindowsRootTest : public GameFixture {
protected:
    LobbyClaimWindowsRootTest() {
        engine.Device().screen_width = 1080;
        engine.Device().screen_height = 1920;
        test_support::AddWindowServiceDumps();
        auto clock = std::make_unique<engine::ManualClock>(START_MS);
        // Taken before the move, because the engine owns the clock from then on and the tests
        // still have to advance it.
        manual = clock.get();
        engine.SetClock(std::move(clock));
    }
    // The stand-in reads its clock until it stops.
    ~LobbyClaimWindowsRootTest() override {
        // Members of this class are destroyed before those of the base, so the server must be
        // stopped here, while server_clock still exists. The game goes first because it talks to
        // that server.
        DestroyGame();
        server.reset();
    }

    void StartStandIn() {
        server::ServerOptions options;
        options.clock = &server_clock;
        StartServer(options);
    }
    void StartUp(game::GameServices services = {}) {
        CreateGame(std::move(services));
        ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
        ASSERT_TRUE(driver.Settle());
    }
    static ui::WindowsController& Windows() { return *Game::Windows(); }
    // Gives null when no window of that type is open, which the tests use to check that one has
    // closed.
    template <class T> static T* Open() { return Windows().GetOpenWindow<T>(); }
    static player::UserData& User() { return *Game::User(); }
    // An unknown item code gives -1, which cannot be mistaken for an item the player simply has
    // none of.
    int64_t Held(const char* code) {
        const static_data::Item* item = game->PlayerContext().Static()->Items().GetByCode(code);
        return item != nullptr ? User().Items()->Get(item->Id) : -1;
    }

    // Presses the claim of the claimed-reward window that shows a drop, once it unlocks.
    void ClaimTheDrop() {
        // The claimed-reward window opens some time after the collect, so it is awaited first. Its
        // button starts out locked, and a click made before it unlocks would not claim.
        ASSERT_TRUE(RunUntil([&] { return Open<windows::ClaimedItemWindow>() != nullptr; }, 600));
        ASSERT_TRUE(driver.Settle());
        engine::GameObject* claim = Open<windows::ClaimedItemWindow>()->GetGameObject().Find("Content/Claim");
        ASSERT_NE(claim, nullptr);
        ASSERT_TRUE(RunUntil([&] { return !claim->GetComponent<ui::BasicButton>()->Locked(); }, 600));
        ASSERT_TRUE(driver.Click(*claim));
        ASSERT_TRUE(driver.Settle());
    }

    engine::ManualClock server_clock{START_MS};
    engine::ManualClock* manual = nullptr;
    test_support::UiDriver driver{engine};
};

// The stand-in's sample bank has no pass pack: its answers gain the settings' pack 106 (off the shop's bookmarks),
// and the answer to its payment the paid track the pack holds.
void AddThePassPack(engine::Engine& engine) {
    // Must be called before the game starts, so that the bank data read during the start-up
    // already holds the pack.
    engine.SetHttpClient(std::make_unique<game_test::RewritingHttpClient>(
        std::make_unique<engine::CurlHttpClient>(), [](const engine::HttpRequest& request, engine::HttpResponse& r) {
            // Leaves an answer alone when it carries no bank packs and does not belong to a
            // payment, so other traffic is not parsed and written again.
            if (r.body.find("bank_packs") == std::string::npos &&
                request.body.find("\"action\":\"bank_payment\"") == std::string::npos) {
                return;
            }
            engine::json::Json answer = engine::json::Parse(r.body);
            // Applied to each user record in an answer. The request decides about the paid track,
            // the record itself about the pack, so one call may add either, both or neither.
            const auto add = [&request](engine::json::Json& user) {
                if (user.contains("bank_packs")) {
                    user["bank_packs"]["106"] = {{"id", 106},          {"items", {{{"id", 7}, {"cnt", 1}}}},
                                                 {"it_in", engine::json::Json::array()},
                                                 {"bank_pos", 6},      {"bookmark", 0},
                                                 {"group", 9}};
                }
                // Item 7 is what the pack above contains. Having it in the player's items is what
                // turns the pass into a paid one.
                if (request.body.find("\"action\":\"bank_payment\"") != std::string::npos) {
                    user["items"]["7"] = 1;
                }
            };
            if (answer.contains("user")) {
                add(answer["user"]);
            }
            // An answer to several requests carries a user record per entry, in addition to or
            // instead of the one at the top.
            if (answer.contains("requests")) {
                for (auto& entry : answer["requests"]) {
                    if (entry.contains("user")) {
                        add(entry["user"]);
                    }
                }
            }
            r.body = engine::json::Dump(answer);
        }));
}

TEST_F(LobbyClaimWindowsRootTest, TheLobbysPassButtonOpensThePassWindowAndItsPurchaseMakesThePassPaid) {
    StartStandIn();
    AddThePassPack(engine);
    StartUp();
    auto buttons = engine.FindObjectsOfType<hud::PassButton>();
    ASSERT_EQ(buttons.size(), 1u);
    ASSERT_TRUE(driver.Click(buttons[0]->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    windows::PassWindow* pass = Open<windows::PassWindow>();
    ASSERT_NE(pass, nullptr) << driver.ScreenDump();
    // The window must show one view per level. The next check rules out that the two sizes agree
    // only because both are zero.
    EXPECT_EQ(pass->LevelViews().size(), User().Pass()->Levels().size());
    EXPECT_FALSE(pass->LevelViews().empty());
    ASSERT_NE(windows::HuntPassPack(), nullptr);
    EXPECT_EQ(pass->BuyButton()->Text(), windows::HuntPassPack()->BankItem()->Label());

    ASSERT_TRUE(driver.Click(pass->BuyButton()->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    windows::BuyPassWindow* offer = Open<windows::BuyPassWindow>();
    ASSERT_NE(offer, nullptr);
    ui::ButtonText* buy = windows::frames::ButtonAt(offer->GetGameObject(), "Content/Buy");
    ASSERT_NE(buy, nullptr);
    ASSERT_TRUE(driver.Click(buy->GetGameObject()));
    // The store's "bank_payment" answer makes the pass paid, which the open window follows.
    ASSERT_TRUE(RunUntil([&] { return User().Pass()->IsPaid().Value(); }, 600));
    EXPECT_EQ(Open<windows::BuyPassWindow>(), nullptr) << "the offer closed as the purchase started";
    EXPECT_EQ(CountLogs("[PaymentOperation] [") > 0, true);
    ASSERT_TRUE(driver.Settle());
    // The window was open during the whole purchase, so these texts show that it repaints itself:
    // the price disappears, the button locks and the second label says purchased.
    EXPECT_EQ(pass->BuyButton()->Text(), "");
    EXPECT_TRUE(pass->BuyButton()->Locked());
    EXPECT_EQ(pass->BuyButton()->Text2(), foundation::Localize(windows::PassWindow::BUY_PURCHASED));
    // Guards the check above, which would prove little if both keys gave the same text.
    EXPECT_NE(pass->BuyButton()->Text2(), foundation::Localize(windows::PassWindow::BUY_NAME));
}

TEST_F(LobbyClaimWindowsRootTest, TheLobbysQuestsButtonOpensTheQuestsWindowAndADailyClaimRoundTrips) {
    StartStandIn();
    StartUp();
    hud::QuestsButton* button = hud::CurrentMainScreen()->HomeScreen()->QuestsButton();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(driver.Click(button->GetGameObject()));
    ASSERT_TRUE(driver.Settle());
    windows::QuestsWindow* quests = Open<windows::QuestsWindow>();
    ASSERT_NE(quests, nullptr) << driver.ScreenDump();
    player::UserDailyQuests& dailies = *User().DailyQuests();
    EXPECT_EQ(quests->DailyPanel()->Quests()->Rows().size(), dailies.Dailies().size());
    // Looked up by the quest's id. The row is fetched again after each answer below, because a
    // repaint may have replaced the view this pointer refers to.
    windows::QuestView* row = quests->DailyPanel()->Quests()->GetQuestView(2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Status(), player::QuestsStatus::InProgress);

    // A battle's kills fill daily 2 at the stand-in; the open tab repaints from the answer.
    ASSERT_TRUE(Send(std::make_shared<network::LevelStartOperation>()));
    // The level has to be started before its end is sent. The 100 kills reported here are enough
    // to make the quest collectable.
    ASSERT_TRUE(Send(std::make_shared<network::LevelEndOperation>(
        engine::json::Json{{"wave", 12}, {"monster_killed", 100}, {"boss_killed", 0}, {"rs", 2}})));
    ASSERT_TRUE(driver.Settle());
    row = quests->DailyPanel()->Quests()->GetQuestView(2);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->Status(), player::QuestsStatus::CanBeCollected);
    // Read before the click, so the later checks measure the claim's own 20 points and not what
    // the battle may have brought.
    const int64_t points = User().Items()->QuestPoint();
    ASSERT_TRUE(driver.Click(row->Button()->GetGameObject()));
    // Waits for the player's data and not for the window, since the status changes only when the
    // server's answer has arrived. The row and the star count are then compared with that data.
    ASSERT_TRUE(RunUntil([&] { return dailies.GetDaily(2)->Status() == player::QuestsStatus::Completed; }, 600));
    EXPECT_EQ(User().Items()->QuestPoint(), points + 20);
    row = quests->DailyPanel()->Quests()->GetQuestView(2);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Status(), player::QuestsStatus::Completed);
    EXPECT_EQ(quests->DailyPanel()->StarCount()->Count(), points + 20);
    quests->Close();
    ASSERT_TRUE(driver.Settle());
    EXPECT_EQ(Open<windows::QuestsWindow>(), nullptr);
}

TEST_F(LobbyClaimWindowsRootTest, TheStartUpOfAPlayerBackAfterHoursWaitsForTheOfflineEarningsCollect) {
    StartStandIn();
    StartUp();
    const int64_t money_before = Held("Money1");
    // Only the game goes away. The server keeps the player, so the next start-up is a return after
    // an absence and not a new registration.
    DestroyGame();
    // Three hours are 3 * 3600 * 1000 = 10,800,000 milliseconds. Both clocks move by the same
    // amount, so that client and server agree on the time.
    server_clock.AdvanceMs(3 * 3600 * 1000);
    manual->AdvanceMs(3 * 3600 * 1000);

    auto tutorials = std::make_unique<game_test::FakeTutorials>();
    // The due tutorial keeps the start-up from opening the window, so the test can open it by its
    // own call and hold the promise that call returns.
    tutorials->due = true;
    game::GameServices services;
    services.tutorials = std::move(tutorials);
    StartUp(std::move(services));
    ASSERT_TRUE(User().OfflineEarnings()->HasUnclaimedRewards()) << "the kept player was away three hours";
    EXPECT_EQ(Open<windows::OfflineEarningsWindow>(), nullptr) << "a due tutorial comes first";

    engine::Promise<void> wait = game->ShowOfflineEarningsWindowIfNeeded();
    ASSERT_TRUE(driver.Settle());
    windows::OfflineEarningsWindow* window = Open<windows::OfflineEarningsWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(wait.IsResolved());
    // Closing is tried before the collect and must have no effect: the promise stays pending, and
    // the same window is still there for the click below.
    window->Close();
    ASSERT_TRUE(driver.Settle());
    EXPECT_FALSE(wait.IsResolved()) << "not closable before the collect";
    ASSERT_TRUE(driver.Click(window->CollectButton()->GetGameObject()));
    // The promise resolves only after the collect has gone through, and by then the window is
    // closed and the reward is no longer unclaimed.
    ASSERT_TRUE(RunUntil([&] { return wait.IsResolved(); }, 600));
    EXPECT_EQ(Open<windows::OfflineEarningsWindow>(), nullptr);
    EXPECT_FALSE(User().OfflineEarnings()->HasUnclaimedRewards());
    ClaimTheDrop();
    // Three hours at 25 make 75. The comparison is exact, so a second grant, by the collect and
    // again by the claim window, would show as 150.
    EXPECT_EQ(Held("Money1"), money_before + 75) << "25 an hour, granted once";
    EXPECT_TRUE(game->ShowOfflineEarningsWindowIfNeeded().IsResolved()) << "nothing left to claim";
}

TEST_F(LobbyClaimWindowsRootTest, WithoutADueTutorialTheStartUpItselfOpensTheOfflineEarnings) {
    StartStandIn();
    StartUp();
    DestroyGame();
    server_clock.AdvanceMs(2 * 3600 * 1000);
    manual->AdvanceMs(2 * 3600 * 1000);
    // No fake tutorials this time, so the root uses its own and none is due for this player. The
    // first screen is reached with the window already open and not yet collected.
    StartUp();
    windows::OfflineEarningsWindow* window = Open<windows::OfflineEarningsWindow>();
    ASSERT_NE(window, nullptr) << driver.ScreenDump();
    ASSERT_TRUE(driver.Click(window->CollectButton()->GetGameObject()));
    // The window goes away some frames after the click, once the collect is done, so its closing
    // is awaited before the record is checked.
    ASSERT_TRUE(RunUntil([&] { return Open<windows::OfflineEarningsWindow>() == nullptr; }, 600));
    EXPECT_FALSE(User().OfflineEarnings()->HasUnclaimedRewards());
}

} // namespace
