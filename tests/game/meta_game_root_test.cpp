// The meta game through the root against the stand-in: a start-up fills every part, each collect or buy changes the
// state only through its answer, and a reload with every timer running calls nothing freed.
#include "core/settings.h"
#include "game/game.h"
#include "game/game_reloader.h"
#include "game_fixture.h"
#include "network/operations/level_end_operation.h"
#include "network/operations/level_start_operation.h"
#include "network/operations/payment_operation.h"
#include "network/query_manager.h"
#include "player/achievements_controller.h"
#include "player/daily_quests_controller.h"
#include "player/player_context.h"
#include "player/server_action.h"
#include "player/user_achievements.h"
#include "player/user_ad_point.h"
#include "player/user_ads.h"
#include "player/user_bank_pack_item.h"
#include "player/user_bank_packs.h"
#include "player/user_daily_quests.h"
#include "player/user_data.h"
#include "player/user_items.h"
#include "player/user_offer_first_pay.h"
#include "player/user_offers.h"
#include "player/user_pass.h"
#include "player/user_portraits.h"
#include "player/user_road_rewards.h"
#include "static_data/static_data.h"
#include "support/meta_fakes.h"

#include <gtest/gtest.h>

namespace {

using game::Game;
using game::LoadState;
using game_test::GameFixture;

// These tests work on the player's record directly, with fake panels in place of the real ones.
// Start loads the game against the server, and PlayABattle then makes quests, an achievement and
// the road collectable. A collect or buy is checked in two steps: where the state is read right
// after the request it must be unchanged, and it changes once the answer has been applied. Since
// answers arrive while the engine runs, each request is followed by a wait on its promise, on a
// log line or on the state itself.
class MetaGameRootTest : public GameFixture {
protected:
    void Start() {
        StartServer();
        Game& root = CreateGame();
        ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << root.FailureReason();
    }
    player::UserData& User() { return *Game::User(); }
    player::PlayerContext& Context() { return game->PlayerContext(); }
    // True means only that the promise settled within the limit; an error counts as well. A caller
    // therefore has to check the effect of the operation too.
    template <class T> bool Wait(engine::Promise<T> promise) {
        bool settled = false;
        promise.Done([&](const T&) { settled = true; }, [&](const engine::Error&) { settled = true; });
        return RunUntil([&] { return settled; }, 600);
    }
    // A battle to wave 12 with 100 kills: two dailies and an achievement count, the road opens.
    void PlayABattle() {
        ASSERT_TRUE(Send(std::make_shared<network::LevelStartOperation>()));
        ASSERT_TRUE(Send(std::make_shared<network::LevelEndOperation>(
            engine::json::Json{{"wave", 12}, {"monster_killed", 100}, {"boss_killed", 0}, {"rs", 2}})));
    }
};

TEST_F(MetaGameRootTest, AStartUpFillsEveryMetaPart) {
    Start();
    player::UserData& user = User();
    ASSERT_NE(user.Ads(), nullptr);
    EXPECT_FALSE(user.Ads()->All().empty());
    EXPECT_GE(CountLogs("UserAds updated"), 1);
    EXPECT_EQ(user.DailyQuests()->Dailies().size(), 3u);
    EXPECT_EQ(user.DailyQuests()->Steps().size(), 3u);
    EXPECT_GT(user.DailyQuests()->TimeRemaining(), 0);
    EXPECT_EQ(user.Achievements()->Achievements().size(), 3u);
    EXPECT_FALSE(user.Pass()->Levels().empty());
    EXPECT_NE(user.Pass()->CurrentPassLevel().Value(), nullptr);
    EXPECT_GT(user.Pass()->RemainingTimeReactive().Value(), 0);
    EXPECT_EQ(user.BankPacks()->All().size(), 6u);
    // The pack id comes from the settings and not from the test, so this fails if the settings
    // name a pack that the player's list lacks.
    const player::UserBankPackItem* speed = user.BankPacks()->Get(Game::Static()->Settings()->SpeedX2PackId);
    ASSERT_NE(speed, nullptr) << "the battle's speed-up buys the pack the settings name";
    EXPECT_GT(speed->AdvertId, 0) << "for an advert";
    EXPECT_GT(user.BankPacks()->DailyTimeLeft(), 0);
    EXPECT_EQ(user.Offers()->All().size(), 1u);
    EXPECT_FALSE(user.Portraits()->Portraits().empty());
    EXPECT_FALSE(user.RoadRewards()->All().empty());
    // The stand-in's point is served by the test partner, as is the universal one.
    EXPECT_TRUE(user.Ads()->IsRewardAdAvailable(1, false));
    // Point 1 comes from the server's list, while the other is a constant of the client; both must
    // have an advert ready.
    EXPECT_TRUE(user.Ads()->IsRewardAdAvailable(player::UserAdType::AD_UNIVERSAL_SERVER_POINT, false));
    EXPECT_EQ(Context().DropFlights(), nullptr) << "no drop controller yet";
}

TEST_F(MetaGameRootTest, QuestCollectsChangeTheStateThroughTheirAnswers) {
    Start();
    PlayABattle();
    player::UserDailyQuests& dailies = *User().DailyQuests();
    ASSERT_EQ(dailies.GetDaily(2)->Status(), player::QuestsStatus::CanBeCollected);
    player_test::FakeDailyPanel panel;
    player::DailyQuestsController controller(dailies, panel, Context());
    // Initialize subscribes the controller to the panel, so a click sent before it would be lost.
    controller.Initialize();
    // The points are read before the click, since the check below expects exactly 20 more.
    const int64_t points = User().Items()->QuestPoint();
    panel.quest_clicked.OnNext(2);
    EXPECT_EQ(dailies.GetDaily(2)->Status(), player::QuestsStatus::CanBeCollected) << "nothing before the answer";
    // The panel's "star" call is the sign that the answer was handled. The count must be exactly
    // 1, so a collect played twice at once does not pass.
    ASSERT_TRUE(RunUntil([&] { return std::count(panel.calls.begin(), panel.calls.end(), "star") == 1; }, 600));
    EXPECT_EQ(dailies.GetDaily(2)->Status(), player::QuestsStatus::Completed);
    EXPECT_EQ(User().Items()->QuestPoint(), points + 20);
    // The battle alone gives no points; the 20 from quest 2 are what make the first step
    // collectable, so the step can be clicked only after the quest.
    EXPECT_TRUE(dailies.HasCollectableDailyStep().Value()) << "20 quest points reach the first step";

    panel.step_clicked.OnNext(1);
    ASSERT_TRUE(RunUntil([&] { return CountLogs("collected daily step with id=1") == 1; }, 600));
    // The click names the step by its id, 1, while the list counts from 0, so the same step is
    // Steps()[0].
    EXPECT_EQ(dailies.Steps()[0].Status, player::DailyStatus::Collected);
    // The controller works on the local panel and on the player's record, so it is disposed while
    // both are still there, before the next controller starts.
    controller.Dispose();

    player::UserAchievements& achievements = *User().Achievements();
    ASSERT_EQ(achievements.Get(2)->Status(), player::QuestsStatus::CanBeCollected);
    player_test::FakeAchievementsPanel achievements_panel;
    player::AchievementsController collector(achievements, achievements_panel, Context());
    collector.Initialize();
    achievements_panel.clicked.OnNext(2);
    // Collecting raises the achievement to level 2, whose goal the battle has not met, so the
    // status goes back from CanBeCollected to InProgress.
    ASSERT_TRUE(RunUntil([&] { return achievements.Get(2)->CurrentLevel().Value() == 2; }, 600));
    EXPECT_EQ(achievements.Get(2)->Status(), player::QuestsStatus::InProgress);
    collector.Dispose();
}

TEST_F(MetaGameRootTest, BuysOffersAndTheRoadChangeTheStateThroughTheirAnswers) {
    Start();
    PlayABattle();
    player::UserData& user = User();

    // An item-priced pack the player can pay.
    const player::UserBankPackItem* pack = nullptr;
    // The pack is searched for and not named by id, so the test doesn't depend on one entry of the
    // sample. The price is optional and is tested before EnoughInUser is called on it.
    for (const auto& [id, candidate] : user.BankPacks()->All()) {
        const auto price = candidate.PriceCount();
        if (candidate.Type() == player::UserBankPackItemType::PACK && candidate.IsAvailable() && price &&
            price->EnoughInUser()) {
            pack = &candidate;
            break;
        }
    }
    ASSERT_NE(pack, nullptr) << "the sample has an affordable item-priced pack";
    // The price and the balance are copied before the buy, so that the checks below compare with
    // the old values.
    const auto price = *pack->PriceCount();
    const int64_t before = user.Items()->Get(price.ItemId);
    std::optional<int64_t> when_resolved;
    auto bought = user.BankPacks()->Buy(*pack, std::nullopt);
    // The balance is read inside the callback, at the moment the promise resolves. With 100 held
    // and a price of 30 it must already be 70 there; a read after Wait could not show whether the
    // answer was applied before or after the callback.
    bought.Done([&](const std::vector<static_data::ItemCount>&) { when_resolved = user.Items()->Get(price.ItemId); },
                [](const engine::Error&) {});
    EXPECT_EQ(user.Items()->Get(price.ItemId), before) << "nothing before the answer";
    ASSERT_TRUE(Wait(bought));
    ASSERT_TRUE(when_resolved.has_value());
    EXPECT_EQ(*when_resolved, before - price.Count) << "resolved after the answer was applied";

    // The first-payment offer, claimable after a payment.
    ASSERT_TRUE(Send(std::make_shared<network::PaymentOperation>("pos", 1, "sig", "receipt", "t-1", "info")));
    auto* offer = dynamic_cast<player::UserOfferFirstPay*>(user.Offers()->GetOffer("first_pay"));
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->RewardAvailable().Value());
    // The size of the drop is kept because the wait would also end on a refused claim. A claimed
    // value of 1 shows that the claim succeeded and carried one item.
    std::size_t claimed = 0;
    auto reward = offer->GetReward();
    reward.Done([&](const std::vector<static_data::ItemCount>& drop) { claimed = drop.size(); },
                [](const engine::Error&) {});
    ASSERT_TRUE(Wait(reward));
    EXPECT_EQ(claimed, 1u);
    // The offer is looked up again by name. The pointer from above must not be used any more,
    // since the offer has left the player's list.
    EXPECT_EQ(user.Offers()->GetOffer("first_pay"), nullptr) << "the server ended the claimed offer";

    // The road's first reward, the wave passed.
    const auto& road = user.RoadRewards()->All();
    ASSERT_FALSE(road.empty());
    // The road is claimed in order, so its first entry is the one to take, and the battle to wave
    // 12 has made it ready.
    ASSERT_TRUE(road[0].CanGetReward());
    ASSERT_TRUE(Wait(road[0].GetReward()));
    EXPECT_TRUE(road[0].Rewarded());
}

TEST_F(MetaGameRootTest, AReloadWithEveryTimerRunningCallsNothingFreed) {
    Start();
    player::UserData& user = User();
    player_test::FakeDailyPanel panel;
    // The controller is on the heap so that it can be destroyed before the reload, while the panel
    // it refers to lives on to the end of the test.
    auto controller = std::make_unique<player::DailyQuestsController>(*user.DailyQuests(), panel, Context());
    controller->Initialize();
    ASSERT_TRUE(user.DailyQuests()->IsTimerRunning());
    // Each advert point is put into its disline, so that its timer is still running when the
    // reload frees the record.
    for (const auto& [id, point] : user.Ads()->All()) {
        point->DislinePoint();
    }
    controller->Dispose();
    controller.reset();
    // The quest timer is started again now that the controller is gone, so that it too runs into
    // the reload.
    user.DailyQuests()->StartTimer();
    engine::Promise<void> reloaded = Game::GetGameReloader()->Reload(false, true);
    // The first start-up made the first CreateBase step and the reload makes the second. Waiting
    // for 2 keeps RunToOutcome from taking the outcome of the old load for that of the new one.
    ASSERT_TRUE(RunUntil([&] { return CountSteps("CreateBase") == 2; }, 600));
    ASSERT_EQ(RunToOutcome(), LoadState::FirstScreen) << game->FailureReason();
    // Past every timer of the freed record: the disline (600 s), the offers' and the pass's seconds.
    for (int i = 0; i < 700; ++i) {
        engine.Tick(1.0);
    }
    // The new player record may sit where the freed one was, so its address proves nothing; the load does.
    ASSERT_NE(Game::User(), nullptr);
    EXPECT_FALSE(Game::User()->Ads()->All().empty());
}

} // namespace
