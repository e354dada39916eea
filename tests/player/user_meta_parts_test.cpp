/*
 * Checks the parts of a player that turn server records, item counts and the clock into something
 * to claim or buy: the season pass, bank packs, timed offers, road rewards and portraits. The
 * fixture loads its static tables, sets up the request service and then creates the player. Most
 * tests apply a JSON record and read the derived state. Others start a request, look at what was
 * sent and feed back a reply, which is applied to the player before the caller's callback runs.
 * Time moves only when a test advances the clock and ticks the engine.
 */
#include "player/user_bank_packs.h"
#include "player/user_items.h"
#include "player/user_offer_first_pay.h"
#include "player/user_offers.h"
#include "player/user_pass.h"
#include "player/user_portraits.h"
#include "player/user_road_rewards.h"
#include "player_fixture.h"

#include <fmt/format.h>

namespace {

using player::RewardStatus;
using player::UserBankPackItemType;
using player_test::PlayerFixture;

// Static levels 1..30 of the pass (level n needs 10 n pass points), road rewards on waves 5, 10 and 15, one bank
// product.
std::map<std::string, std::string> MetaTables() {
    auto tables = player_test::SmallTables();
    std::string levels = "{";
    for (int n = 1; n <= 30; ++n) {
        // Doubled braces are literal ones for fmt, and the first placeholder is the comma that
        // level 1 must not have. Level 5, for example, needs 50 of item 8.
        levels += fmt::format(R"({}"{}": {{"id": {}, "need": {{"id": 8, "cnt": {}}}, "free_reward": {{"id": 1, "cnt": 5}},
            "paid_reward": {{"id": 2, "cnt": 1}}}})",
                              n == 1 ? "" : ",", n, n, n * 10);
    }
    tables["hunt_pass"] = levels + "}";
    tables["monsters"] = R"({"1": {"id": 1, "#id": "slime", "hp": 10, "ms": 1}})";
    // Wave 1 has no reward and so must not appear on the road, which has three entries and not
    // four.
    tables["waves"] = R"({"1": {"id": 1, "mnstr": 1, "cnt": 1},
        "5": {"id": 5, "mnstr": 1, "cnt": 1, "road_reward": {"id": 1, "cnt": 50}},
        "10": {"id": 10, "mnstr": 1, "cnt": 1, "road_reward": {"id": 1, "cnt": 100}},
        "15": {"id": 15, "mnstr": 1, "cnt": 1, "road_reward": {"id": 1, "cnt": 150}}})";
    // Product 6 is the only one, so a pack pointing at any other position has no real price.
    tables["bank"] = R"({"6": {"id": 6, "transl": "hunt_pass", "soc_val": 7.99}})";
    return tables;
}

class MetaPartsTest : public PlayerFixture {
protected:
    // The tables come first because the player's pass levels and road entries are built from them.
    MetaPartsTest() {
        LoadStatic(MetaTables());
        UseRequestService();
        MakeCurrent();
    }
    void Apply(const std::string& json) { ApplyToCurrent(json); }
    player::UserPass& Pass() { return *current->Pass(); }
    // Levels are stored in id order starting at 1, hence the shift; an id outside the table
    // throws.
    const player::UserPassLevel& Level(int id) { return *Pass().Levels().at(static_cast<std::size_t>(id - 1)); }
    player::UserBankPacks& Packs() { return *current->BankPacks(); }
    player::UserOffers& Offers() { return *current->Offers(); }
};

// --- season pass ---

TEST_F(MetaPartsTest, TheTopLevelIsTheLastStaticLevelCurrentAndNext) {
    ASSERT_EQ(Pass().Levels().size(), 30u);
    // The top is one past the last static level, 30 + 1, and means that level 30 has been passed
    // too.
    EXPECT_EQ(Pass().MaxLevelId(), 31);
    Apply(R"({"hunt_pass": {"level": 31, "free_get": {}, "paid_get": {}, "tm": 1700090000}})");
    EXPECT_TRUE(Pass().IsMaxLevel().Value());
    // No static level 31 exists, so both current and next stay at 30 and not at null.
    EXPECT_EQ(Pass().CurrentPassLevel().Value()->Id, 30);
    EXPECT_EQ(Pass().NextPassLevel().Value()->Id, 30);
    EXPECT_EQ(Level(30).FreeRewardStatus().Value(), RewardStatus::CanBeCollected) << "at the top, points or not";
    Apply(R"({"hunt_pass": {"level": 7}})");
    EXPECT_FALSE(Pass().IsMaxLevel().Value());
    EXPECT_EQ(Pass().NextPassLevel().Value()->Id, 8);
    EXPECT_TRUE(Level(7).IsCurrent().Value());
    EXPECT_FALSE(Level(30).IsCurrent().Value());
}

TEST_F(MetaPartsTest, LevelsBelowTheCurrentAreCollectableAndTheCurrentOnceItsPointsAreOwned) {
    // Level 5 needs 50 points and 40 are held, so it starts locked although it is the current
    // level.
    Apply(R"({"items": {"8": 40}, "hunt_pass": {"level": 5, "free_get": {"9": 1}, "paid_get": {},
        "tm": 1700090000}})");
    for (int id = 1; id <= 4; ++id) {
        EXPECT_EQ(Level(id).FreeRewardStatus().Value(), RewardStatus::CanBeCollected) << id;
        EXPECT_EQ(Level(id).PaidRewardStatus().Value(), RewardStatus::Locked) << "unpaid " << id;
        // One collectable track is enough for the level as a whole.
        EXPECT_TRUE(Level(id).CanBeCollected().Value()) << "the free track alone " << id;
    }
    EXPECT_EQ(Level(5).FreeRewardStatus().Value(), RewardStatus::Locked);
    EXPECT_EQ(Level(6).FreeRewardStatus().Value(), RewardStatus::Locked);
    EXPECT_EQ(Level(9).FreeRewardStatus().Value(), RewardStatus::Collected) << "listed above the current level";
    EXPECT_TRUE(Pass().HasUncollectedReward().Value());
    // The status follows the item count directly: 50 held meets the 50 needed.
    current->Items()->Set(data->Items().Get(8), 50);
    EXPECT_EQ(Level(5).FreeRewardStatus().Value(), RewardStatus::CanBeCollected) << "no server update needed";
    // Owning item 7 is what makes the pass paid, and the paid rewards below the current level open
    // with it.
    current->Items()->Set(data->Items().Get(7), 1);
    EXPECT_TRUE(Pass().IsPaid().Value());
    EXPECT_EQ(Level(3).PaidRewardStatus().Value(), RewardStatus::CanBeCollected);
}

TEST_F(MetaPartsTest, AnUpdateWithoutTheCollectedMapsKeepsThemAndWithoutThemNothingIsCollectable) {
    Apply(R"({"hunt_pass": {"level": 5, "tm": 1700090000}})");
    // Until the map arrives it is unknown which rewards were taken, so none is offered.
    EXPECT_EQ(Level(1).FreeRewardStatus().Value(), RewardStatus::Locked) << "no \"free_get\" delivered yet";
    EXPECT_FALSE(Pass().HasUncollectedReward().Value());
    Apply(R"({"hunt_pass": {"free_get": {"1": 1}}})");
    const auto map = Pass().CollectedFreeLevels().Value();
    int changes = 0;
    engine::Disposable watch = Level(2).FreeRewardStatus().Subscribe([&](RewardStatus) { ++changes; });
    // This repeats the level already held. The map must survive, and watchers must not be told of
    // a status that did not change.
    Apply(R"({"hunt_pass": {"level": 5}})");
    EXPECT_EQ(Pass().CollectedFreeLevels().Value(), map);
    EXPECT_EQ(changes, 1) << "only the current value at subscription";
    watch.Dispose();
}

TEST_F(MetaPartsTest, ThePassIsCompletedAtTheTopPaidWithNothingLeft) {
    // Builds a map naming levels 1 to 30 as collected, used for one track and then for the other.
    std::string all = "{";
    for (int n = 1; n <= 30; ++n) {
        all += fmt::format(R"({}"{}": 1)", n == 1 ? "" : ",", n);
    }
    all += "}";
    Apply(R"({"hunt_pass": {"level": 31, "free_get": )" + all + R"(, "paid_get": {}, "tm": 1700090000}})");
    EXPECT_FALSE(Pass().IsCompleted().Value()) << "not paid";
    current->Items()->Set(data->Items().Get(7), 1);
    EXPECT_FALSE(Pass().IsCompleted().Value()) << "the paid track is left";
    // Only the paid map is sent; the level and the free map from the first record still count
    // towards completion.
    Apply(R"({"hunt_pass": {"paid_get": )" + all + "}}");
    EXPECT_TRUE(Pass().IsCompleted().Value());
}

TEST_F(MetaPartsTest, AUnknownCurrentLevelIsLoggedAndLeavesNoCurrentLevel) {
    Apply(R"({"hunt_pass": {"level": 5, "free_get": {}}})");
    Apply(R"({"hunt_pass": {"level": 77}})");
    // The player's own level keeps its old value on an unknown id, but the pass drops to null, and
    // level 1 is locked with it.
    EXPECT_EQ(Pass().CurrentPassLevel().Value(), nullptr);
    EXPECT_TRUE(AnyLogContains("77"));
    EXPECT_EQ(Level(1).FreeRewardStatus().Value(), RewardStatus::Locked);
}

TEST_F(MetaPartsTest, ThePassTimerAsksAtOnceWithoutATimeThenBacksOffUntilAFutureTime) {
    Second();
    ASSERT_EQ(CountSent("hunt_pass_info"), 1) << "no \"tm\" yet: the first tick asks";
    Second();
    EXPECT_EQ(CountSent("hunt_pass_info"), 1) << "one at a time";
    Reply(R"({"user": {"hunt_pass": {"level": 1}}})");
    // Four seconds fall short of the 5 second wait; two more pass it.
    Seconds(4);
    EXPECT_EQ(CountSent("hunt_pass_info"), 1) << "5 s after an answer that left the time at 0";
    Seconds(2);
    ASSERT_EQ(CountSent("hunt_pass_info"), 2);
    Reply(R"({"user": {"hunt_pass": {"level": 1}}})");
    // The wait has doubled: 9 seconds are too few, 11 are enough.
    Seconds(9);
    EXPECT_EQ(CountSent("hunt_pass_info"), 2) << "then 10 s";
    Seconds(2);
    ASSERT_EQ(CountSent("hunt_pass_info"), 3);
    // Read from the clock, since the seconds run above have moved it on from NOW.
    const int64_t now = clock_ptr->UtcNowMs() / 1000;
    Reply(fmt::format(R"({{"user": {{"hunt_pass": {{"tm": {}}}}}}})", now + 3));
    Second();
    EXPECT_EQ(Pass().RemainingTimeReactive().Value(), 2);
    // The end passes and the pass asks again within these 3 seconds, sooner than either wait seen
    // above.
    Seconds(3);
    EXPECT_EQ(CountSent("hunt_pass_info"), 4) << "a future time reset the back-off";
}

TEST(PassWithoutLevelsTest, NoStaticLevelsSendNoRequests) {
    // Built on the plain fixture because MetaPartsTest always loads thirty levels. TestBody is
    // overridden only because gtest leaves it abstract.
    class Fixture : public PlayerFixture {
    public:
        void TestBody() override {}
        void Run() {
            UseRequestService();
            MakeCurrent();
            // With levels loaded, the first of these ticks would already have sent a request.
            for (int i = 0; i < 5; ++i) {
                clock_ptr->AdvanceMs(1000);
                engine.Tick(1.0);
            }
            EXPECT_EQ(current->Pass()->MaxLevelId(), 0);
            EXPECT_EQ(CountSent("hunt_pass_info"), 0);
            // A level delivered without static levels must be survived, leaving no current level.
            const auto record = User(R"({"hunt_pass": {"level": 3, "free_get": {}}})");
            current->Update(&record);
            EXPECT_EQ(current->Pass()->CurrentPassLevel().Value(), nullptr);
        }
    } fixture;
    // Called by hand, so gtest runs neither SetUp nor TearDown on this object; its constructor and
    // Run must do all the preparation.
    fixture.Run();
}

// --- bank packs ---

TEST_F(MetaPartsTest, PackKindsFollowTheirPriceAdvertAndBankProduct) {
    struct Case {
        const char* fields;
        UserBankPackItemType type;
        bool free;
    };
    // The cases fix the precedence: a known bank product wins over an advert and a price, an
    // advert wins over a price, and a pack with none of them is free. Position 77 is not in the
    // bank table, so it counts as none.
    const std::vector<Case> cases = {
        {R"("bank_pos": 0)", UserBankPackItemType::FREE, true},
        {R"("bank_pos": 6)", UserBankPackItemType::REAL, false},
        {R"("bank_pos": 6, "advert_id": 4, "it_in": [{"id": 2, "cnt": 5}])", UserBankPackItemType::REAL, false},
        {R"("bank_pos": 77)", UserBankPackItemType::FREE, true},
        {R"("advert_id": 4, "it_in": [{"id": 2, "cnt": 5}])", UserBankPackItemType::ADVERT, false},
        {R"("it_in": [{"id": 2, "cnt": 5}])", UserBankPackItemType::PACK, false},
        {R"("it_in": [])", UserBankPackItemType::FREE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Apply(std::string(R"({"bank_packs": {"1": {"id": 1, )") + c.fields + "}}}");
        // Looked up again in each round, because a "bank_packs" record replaces the whole set.
        const player::UserBankPackItem& pack = *Packs().Get(1);
        EXPECT_EQ(pack.Type(), c.type);
        EXPECT_EQ(pack.IsFree(), c.free);
    }
}

TEST_F(MetaPartsTest, APackIsAvailableFromItsTimeWhileItHasPurchasesLeft) {
    // Pack 1 has no "limit" and pack 4 no "time"; a missing key restricts nothing.
    Apply(fmt::format(R"({{"bank_packs": {{"1": {{"id": 1, "time": {}}}, "2": {{"id": 2, "time": {}}},
        "3": {{"id": 3, "limit": 0}}, "4": {{"id": 4, "limit": 2}}}}}})",
                      NOW, NOW + 1));
    EXPECT_TRUE(Packs().Get(1)->IsAvailable()) << "\"time\" = now";
    EXPECT_FALSE(Packs().Get(2)->IsAvailable());
    EXPECT_FALSE(Packs().Get(3)->IsAvailable()) << "\"limit\" 0";
    EXPECT_TRUE(Packs().Get(4)->IsAvailable());
    clock_ptr->AdvanceMs(1000);
    // Availability is worked out when asked, so the clock alone opens the pack.
    EXPECT_TRUE(Packs().Get(2)->IsAvailable()) << "no update needed for the time";
}

TEST_F(MetaPartsTest, TheAlarmIsAFreeBookmarkedAvailablePackAndBankDataAloneKeepsThePacks) {
    int updates = 0;
    engine::Disposable watch = Packs().OnUpdate().Subscribe([&](engine::Unit) { ++updates; });
    Apply(fmt::format(R"({{"bank_packs": {{"1": {{"id": 1, "bookmark": 1, "time": {}}}}}}})", NOW + 60));
    EXPECT_FALSE(Packs().NeedAlarm().Value()) << "its time has not come";
    // Pack 2 is free and available but has no bookmark, so the alarm comes from pack 1 alone.
    Apply(R"({"bank_packs": {"1": {"id": 1, "bookmark": 1}, "2": {"id": 2}}})");
    EXPECT_TRUE(Packs().NeedAlarm().Value());
    EXPECT_EQ(updates, 2);
    Apply(fmt::format(R"({{"bank_data": {{"daily_shop": {{"tm": {}}}}}}})", NOW + 500));
    EXPECT_EQ(updates, 2) << "no OnUpdate for \"bank_data\" alone";
    EXPECT_EQ(Packs().All().size(), 2u);
    EXPECT_EQ(Packs().DailyTimeLeft(), 500);
    EXPECT_TRUE(Packs().NeedAlarm().Value());
    // Leaving pack 1 out removes it, and the alarm goes with it.
    Apply(R"({"bank_packs": {"2": {"id": 2}}})");
    EXPECT_EQ(Packs().All().size(), 1u) << "replaced whole";
    EXPECT_FALSE(Packs().NeedAlarm().Value());
    watch.Dispose();
}

TEST_F(MetaPartsTest, AnUnaffordablePackSendsNothingAndOpensTheShop) {
    Apply(R"({"items": {"2": 4}, "bank_packs": {"1": {"id": 1, "it_in": [{"id": 2, "cnt": 5}]}}})");
    // 4 held against a price of 5: the purchase is turned down locally, before anything is sent.
    const auto bought = Packs().Buy(*Packs().Get(1), std::nullopt);
    EXPECT_TRUE(bought.IsRejected());
    EXPECT_EQ(CountSent("item_buy"), 0);
    EXPECT_FALSE(windows.calls.empty()) << "the shop is opened";
}

TEST_F(MetaPartsTest, ABuyResolvesWithTheDropAfterTheAnswerIsApplied) {
    Apply(R"({"items": {"2": 9}, "bank_packs": {"1": {"id": 1, "it_in": [{"id": 2, "cnt": 5}]}}})");
    // Starts at -1 so that a callback that never ran cannot pass for a count.
    int64_t gems_when_resolved = -1;
    std::size_t dropped = 0;
    Packs().Buy(*Packs().Get(1), std::nullopt).Done([&](const std::vector<static_data::ItemCount>& drop) {
        gems_when_resolved = current->Items()->Get(data->Items().Get(2));
        dropped = drop.size();
    });
    ASSERT_EQ(CountSent("item_buy"), 1);
    EXPECT_EQ(SentRequests().back()["pack_id"], 1);
    Reply(R"({"user": {"items": {"2": 4}, "bank_packs": {"1": {"id": 1, "limit": 0}}},
        "drop": [{"action": "item_buy", "drop": [{"id": 1, "cnt": 100}]}]})");
    // Reading 9 here would mean the callback ran before the record in the reply was applied.
    EXPECT_EQ(gems_when_resolved, 4);
    EXPECT_EQ(dropped, 1u);
    EXPECT_FALSE(Packs().Get(1)->IsAvailable());
}

TEST_F(MetaPartsTest, AnIconIsAPlainFileNameOrTheMainItemsIcon) {
    struct Case {
        const char* icon;
        const char* path;
        bool logged;
    };
    const std::vector<Case> cases = {
        {"a.png", "img/bank/a.png", false},
        {"pack_1-big.png", "img/bank/pack_1-big.png", false},
        {"../x", "img/bank/", true},
        {"a/b", "img/bank/", true},
        {"..", "img/bank/", true},
        {"", "img/bank/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        // Cleared for each case, or the warning of an earlier icon would be counted for a later
        // one.
        logs.clear();
        Apply(fmt::format(R"({{"bank_packs": {{"1": {{"id": 1, "icon": "{}"}}}}}})", c.icon));
        EXPECT_EQ(Packs().Get(1)->IconPath(), c.path);
        // A refused name is emptied, not kept. These packs list no items, so the fallback adds
        // nothing after the folder.
        EXPECT_EQ(Packs().Get(1)->Icon.empty(), std::string(c.path) == "img/bank/") << "the main item's icon";
        EXPECT_EQ(AnyLogContains("not a plain file name"), c.logged);
    }
}

// --- offers ---

TEST_F(MetaPartsTest, AFirstPayOfferLivesUntilItsEnd) {
    // Returns the key itself with a mark in front, so the name shows which key was asked for
    // without any real texts.
    foundation::Hooks().localize = [](std::string_view key, const std::vector<std::string>&) {
        return "@" + std::string(key);
    };
    Apply(fmt::format(R"({{"action": {{"5": {{"id": 5, "type": "first_pay", "tm": {},
        "reward": {{"id": 2, "cnt": 50}}}}}}}})",
                      NOW + 3600));
    ASSERT_EQ(Offers().All().size(), 1u);
    player::IUserOffer& offer = *Offers().GetOffer(5);
    EXPECT_EQ(offer.TimeLeft().Value(), 3600);
    EXPECT_EQ(offer.Name(), "@offer_5");
    EXPECT_EQ(Offers().GetOffer("first_pay"), &offer);
    // The hook is shared state outside the fixture and would otherwise still be set for later
    // tests.
    foundation::Hooks().localize = nullptr;
    EXPECT_FALSE(offer.NeedAlarm().Value());
    // This record has no "tm", and the end set by the first one stays, as the checks after 3599
    // seconds show.
    Apply(R"({"action": {"5": {"id": 5, "type": "first_pay", "rewardAvailable": true}}})");
    EXPECT_TRUE(offer.NeedAlarm().Value());
    Apply(R"({"action": {"5": {"id": 5, "type": "first_pay"}}})");
    EXPECT_TRUE(offer.NeedAlarm().Value()) << "sticky without the key";
    offer.OnIconClick();
    EXPECT_EQ(windows.offers.size(), 1u);
    clock_ptr->AdvanceMs(3599 * 1000);
    engine.Tick(1.0);
    EXPECT_EQ(Offers().All().size(), 1u);
    // The tick after this removes the offer, so the reference taken above must not be used again.
    clock_ptr->AdvanceMs(1000);
    engine.Tick(1.0);
    EXPECT_TRUE(Offers().All().empty()) << "removed within a second of its end";
}

TEST_F(MetaPartsTest, APastOfferIsNotCreatedAndAnExistingOneGoesInTheSameUpdate) {
    Apply(fmt::format(R"({{"action": {{"5": {{"id": 5, "type": "first_pay", "tm": {}}}}}}})", NOW - 1));
    EXPECT_TRUE(Offers().All().empty());
    Apply(fmt::format(R"({{"action": {{"5": {{"id": 5, "type": "first_pay", "tm": {}}},
        "6": {{"id": 6, "type": "first_pay", "tm": {}}}, "7": {{"id": 7, "type": "first_pay", "tm": {}}}}}}})",
                      NOW + 10, NOW + 10, NOW + 20));
    ASSERT_EQ(Offers().All().size(), 3u);
    // The new end is already past, so offer 5 goes without waiting for a tick. Offers 6 and 7 are
    // not named and stay, whereas packs left out of a record are dropped.
    Apply(fmt::format(R"({{"action": {{"5": {{"id": 5, "type": "first_pay", "tm": {}}}}}}})", NOW - 1));
    EXPECT_EQ(Offers().All().size(), 2u);
    // Offer 6 reaches its end here, while 7 has ten seconds left.
    clock_ptr->AdvanceMs(10 * 1000);
    engine.Tick(1.0);
    ASSERT_EQ(Offers().All().size(), 1u) << "two removed at one tick";
    EXPECT_EQ(Offers().All()[0]->Id(), 7);
}

TEST_F(MetaPartsTest, UnknownKindsAndAKeyUnlikeItsIdAreHandled) {
    Apply(fmt::format(R"({{"action": {{"8": {{"id": 8, "type": "mystery", "tm": {}}},
        "9": {{"id": 3, "type": "first_pay", "tm": {}}}}}, "items": {{"1": 77}}}})",
                      NOW + 100, NOW + 100));
    EXPECT_EQ(current->Items()->Get(data->Items().Get(1)), 77) << "the rest of the record is read";
    ASSERT_EQ(Offers().All().size(), 1u);
    EXPECT_EQ(Offers().All()[0]->Id(), 9) << "the key holds";
    EXPECT_TRUE(AnyLogContains("offer filed under 9 names id 3"));
    // The same record again must find the entry under its key 9; looking it up by the inner id 3
    // would add a second one.
    Apply(fmt::format(R"({{"action": {{"9": {{"id": 3, "type": "first_pay", "tm": {}}}}}}})", NOW + 100));
    EXPECT_EQ(Offers().All().size(), 1u) << "no duplicate";
}

TEST_F(MetaPartsTest, AClaimedOfferRewardResolvesWithTheDrop) {
    Apply(fmt::format(R"({{"action": {{"5": {{"id": 5, "type": "first_pay", "tm": {}, "rewardAvailable": true}}}}}})",
                      NOW + 100));
    // The claim is reached through the concrete type; the cast to a reference throws if the offer
    // is of another kind.
    auto& offer = dynamic_cast<player::UserOfferFirstPay&>(*Offers().GetOffer(5));
    std::size_t dropped = 0;
    offer.GetReward().Done([&](const std::vector<static_data::ItemCount>& drop) { dropped = drop.size(); });
    ASSERT_EQ(CountSent("actions_reward_get"), 1);
    EXPECT_EQ(SentRequests().back()["id"], 5);
    Reply(R"({"user": {"action": {"5": {"id": 5, "type": "first_pay", "rewardAvailable": false}}},
        "drop": [{"action": "actions_reward_get", "drop": [{"id": 2, "cnt": 50}]}]})");
    EXPECT_EQ(dropped, 1u);
    // The reference still holds after the reply: a record under a known key updates the offer in
    // place.
    EXPECT_FALSE(offer.RewardAvailable().Value());
}

// --- road rewards and portraits ---

TEST_F(MetaPartsTest, TheRoadIsCollectedInOrderUpToTheWavePassed) {
    const auto& road = current->RoadRewards()->All();
    ASSERT_EQ(road.size(), 3u);
    // With 12 as the highest wave, the rewards of waves 5 and 10 are within reach, but 0 as the
    // road level means none is taken, so only the first can be claimed.
    Apply(R"({"info": {"max_wave": 12, "wave_road_level": 0}})");
    EXPECT_TRUE(road[0].CanGetReward());
    EXPECT_TRUE(road[0].IsPlayerPosition());
    EXPECT_FALSE(road[1].CanGetReward()) << "the wave-5 reward comes first";
    EXPECT_FALSE(road[1].IsPlayerPosition());
    EXPECT_FALSE(road[2].CanGetReward());
    // Taking wave 5 moves the position to wave 10, which lies below 12 and can be claimed.
    Apply(R"({"info": {"wave_road_level": 5}})");
    EXPECT_TRUE(road[0].Rewarded());
    EXPECT_TRUE(road[1].CanGetReward());
    EXPECT_TRUE(road[1].IsPlayerPosition());
    Apply(R"({"info": {"max_wave": 10}})");
    EXPECT_FALSE(road[1].CanGetReward()) << "a wave equal to \"max_wave\" is not passed";
    // The last reward is taken, so the player stands at no entry.
    Apply(R"({"info": {"wave_road_level": 15}})");
    EXPECT_FALSE(road[0].IsPlayerPosition() || road[1].IsPlayerPosition() || road[2].IsPlayerPosition());
}

TEST_F(MetaPartsTest, ARoadRewardRequestResolvesWithTheDropOrRejects) {
    Apply(R"({"info": {"max_wave": 12, "wave_road_level": 0}})");
    const auto& entry = current->RoadRewards()->All()[0];
    std::size_t dropped = 0;
    entry.GetReward().Done([&](const std::vector<static_data::ItemCount>& drop) { dropped = drop.size(); });
    ASSERT_EQ(CountSent("wave_road_reward"), 1);
    Reply(R"({"user": {"info": {"wave_road_level": 5}},
        "drop": [{"action": "wave_road_reward", "drop": [{"id": 1, "cnt": 50}]}]})");
    EXPECT_EQ(dropped, 1u);
    // The entry reads the new road level from the reply, so the same reference now reports it as
    // taken.
    EXPECT_TRUE(entry.Rewarded());
    bool rejected = false;
    current->RoadRewards()->All()[1].GetReward().Done([](const auto&) {},
                                                      [&](const engine::Error&) { rejected = true; });
    // A body that is not JSON has to end in the failure callback, not leave the request waiting.
    ASSERT_TRUE(http->CompleteOldest(engine::FakeHttpClient::Ok("not json")));
    engine.RunFrames(1);
    EXPECT_TRUE(rejected);
    EXPECT_TRUE(current->RoadRewards()->All()[1].CanGetReward()) << "the state is unchanged";
}

TEST_F(MetaPartsTest, APortraitRecordWithOnlyACountKeepsItsNeed) {
    Apply(R"({"avatar": {"progress": {"40": {"c": 1, "n": 10}}}})");
    // Portrait 40 gets a new count of 4 and keeps its need of 10. Portrait 41 has a need but no
    // count, and is still created.
    Apply(R"({"avatar": {"progress": {"40": {"c": 4}, "41": {"n": 3}}}})");
    const network::Portrait* portrait = current->Portraits()->GetPortraitById(40);
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->CurrentCount, 4);
    EXPECT_EQ(portrait->RequiredCount, 10);
    EXPECT_NE(current->Portraits()->GetPortraitById(41), nullptr);
    EXPECT_EQ(current->Portraits()->GetPortraitById(50), nullptr);
    Apply(R"({"items": {"1": 5}})");
    EXPECT_EQ(current->Portraits()->Portraits().size(), 2u) << "no \"avatar\" keeps them";
}

} // namespace
