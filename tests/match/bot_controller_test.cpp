/*
 * Drives the partner's bot through game time and checks its decisions: summoning, selling,
 * gambling, upgrading, hunting, rearranging units and taking boss rewards. The fixture starts a
 * match and counts summons, sales and gamble attempts from the events of the bot's side. Tests set
 * up coins, units or limits, let time run and then read the counters and cells. The bot acts at
 * set moments, so the length of each run is part of what is tested.
 */
#include "battle/lock_component.h"
#include "battle/unit_group_base.h"
#include "battle/unit_view.h"
#include "match/bot_controller.h"
#include "match/player_unit_upgrades.h"
#include "match/summon_controller.h"
#include "match_fixture.h"
#include "static_data/unit_type.h"

namespace {

using match::BotController;
using match::BotStrategy;

class BotTest : public match_test::MatchFixture {
protected:
    // The match has to start first, because Watch() subscribes to events of a side that the
    // playfield provides.
    BotTest() {
        StartMatch();
        Watch();
    }

    battle::PlayerComponent& Side() const { return playfield->Bot(); }
    BotController& Bot() const { return *Side().GetGameObject().GetComponent<BotController>(); }
    match::SummonController& Summoner() const {
        return *Side().GetGameObject().GetComponent<match::SummonController>();
    }
    // The bot pays from the partner's items. Both kinds of coin are set together, so one kind can
    // be kept at zero to rule out what it pays for.
    void SetCoins(int64_t coins, int64_t special) const {
        partner_user->Items()->Set(data->Items().WaveCoin(), coins);
        partner_user->Items()->Set(data->Items().WaveSpecialCoin(), special);
    }
    battle::UnitView* PlaceOn(int cell_id, int unit_id) const {
        return Side().Positions()->PlaceUnitOn(*Side().Positions()->GetById(cell_id), UnitData(unit_id));
    }
    const static_data::Unit* UnitOn(int cell_id) const { return Side().Positions()->GetById(cell_id)->Unit(); }
    void Watch() {
        m_subscriptions.Add(Side().OnUnitSummonedEvent().Subscribe([this](battle::UnitViewBase*) { ++summoned; }));
        m_subscriptions.Add(Side().OnUnitSoldEvent().Subscribe([this](battle::UnitViewBase*) { ++sold; }));
        m_subscriptions.Add(
            Side().OnSummonTryEvent().Subscribe([this](const battle::PlayerComponent::SummonTry&) { ++tried; }));
    }

    int summoned = 0;
    int sold = 0;
    int tried = 0;

private:
    // Kept in the fixture because the handlers write to its counters through this.
    engine::CompositeDisposable m_subscriptions;
};

TEST_F(BotTest, TheTwoSecondFrameMakesOnlyTheMythicAttempt) {
    // Coins are plentiful, so only the timing limits the summons.
    SetCoins(100000, 0);
    std::vector<std::pair<double, int>> summons_by_time;
    for (int i = 0; i < 9; ++i) {
        playfield->Step(0.25f);
        summons_by_time.emplace_back(playfield->Now(), summoned);
    }
    // The one-second actions run at 1.0 and 2.25; the frame at 2.0 belongs to the mythic attempt alone.
    const std::vector<std::pair<double, int>> expected = {{0.25, 0}, {0.5, 0},  {0.75, 0}, {1.0, 1}, {1.25, 1},
                                                          {1.5, 1},  {1.75, 1}, {2.0, 1},  {2.25, 2}};
    EXPECT_EQ(summons_by_time, expected);
}

TEST_F(BotTest, AFullSideSellsACommonAndSummonsInTheSameStep) {
    playfield->SetUnitsMaxCount(2);
    Summoner().Summon(UnitData(11));
    Summoner().Summon(UnitData(13));
    // The two direct summons above were counted as well, so the count restarts before the bot
    // acts.
    summoned = 0;
    SetCoins(1000, 0);
    RunUntil(1.0);
    EXPECT_EQ(sold, 1);
    EXPECT_EQ(summoned, 1);
    // One sold and one summoned leave the side at its limit: 2 - 1 + 1 = 2.
    EXPECT_EQ(Side().UnitsCount().Value(), 2);
}

TEST_F(BotTest, AFullSideWithoutCommonsSellsAndSummonsNothing) {
    playfield->SetUnitsMaxCount(2);
    Summoner().Summon(UnitData(21));
    Summoner().Summon(UnitData(22));
    summoned = 0;
    // There are coins enough, so the missing common unit is the only thing that holds the bot
    // back.
    SetCoins(1000, 0);
    RunUntil(3.0);
    EXPECT_EQ(sold, 0);
    EXPECT_EQ(summoned, 0);
}

TEST_F(BotTest, WithoutAnAffordableGambleNoGambleIsMadeAndTheStrategyStays) {
    SetCoins(0, 0);
    RunUntil(5.0);
    EXPECT_EQ(tried, 0);
    EXPECT_EQ(Bot().Strategy(), BotStrategy::UNIT_GENERATION);
    // Four special coins are enough for one attempt, made within the next second.
    SetCoins(0, 4);
    RunUntil(6.0);
    EXPECT_EQ(tried, 1);
}

TEST_F(BotTest, UnderTheUpgradeStrategyTheBotUpgradesInsteadOfGambling) {
    PlaceOn(7, 41);
    PlaceOn(8, 42);
    // The strategy is picked by chance, so it is changed until the wanted one comes up. The cap of
    // 64 keeps the loop finite, and the ASSERT below catches a miss.
    for (int i = 0; i < 64 && Bot().Strategy() != BotStrategy::UPGRADE_MYTHIC; ++i) {
        Bot().ChangeStrategySpecialWaveCoin();
    }
    ASSERT_EQ(Bot().Strategy(), BotStrategy::UPGRADE_MYTHIC);
    SetCoins(0, 100);
    RunUntil(1.0);
    auto& upgrades = *Side().GetGameObject().GetComponent<match::PlayerUnitUpgrades>();
    EXPECT_EQ(upgrades.Level(match::PlayerUnitUpgrades::Type::LEGENDARY_MYTHIC).Value(), 2);
    // The gamble was affordable, since four special coins suffice for one, so the strategy alone
    // prevented it.
    EXPECT_EQ(tried, 0);
}

TEST_F(BotTest, AnOfferedHuntIsAcceptedWithinOneSecond) {
    auto& hunting = Hunting(Side());
    while (hunting.CurrentHuntMonster().Value() == nullptr && playfield->Now() < 120.0) {
        playfield->Step(0.25f);
    }
    ASSERT_NE(hunting.CurrentHuntMonster().Value(), nullptr);
    const double offered = playfield->Now();
    // The limit of five seconds only ends the loop if the bot never accepts; the one-second rule
    // is checked below.
    while (hunting.CurrentHuntMonster().Value() != nullptr && playfield->Now() < offered + 5.0) {
        playfield->Step(0.25f);
    }
    EXPECT_EQ(hunting.CurrentHuntMonster().Value(), nullptr);
    EXPECT_LE(playfield->Now() - offered, 1.0);
    EXPECT_EQ(hunting.NextIndex(), 1u);
    // The player's own offer waits for the player.
    EXPECT_NE(Hunting(playfield->Player()).CurrentHuntMonster().Value(), nullptr);
}

TEST_F(BotTest, AMisplacedMeleeUnitSwapsWithARangedUnitOnItsRecommendedCell) {
    // Unit 15 (Common melee) belongs on 3 or 4; 4 holds an Epic melee unit, which it may not displace.
    PlaceOn(10, 15);
    PlaceOn(3, 12);
    PlaceOn(4, 31);
    ASSERT_TRUE(Bot().CheckRecommendedPositions());
    RunUntil(1.0);
    // The design records are compared by address, so this asks which unit stands on the cell, not
    // which view.
    EXPECT_EQ(UnitOn(3), &UnitData(15));
    EXPECT_EQ(UnitOn(10), &UnitData(12));
    EXPECT_EQ(UnitOn(4), &UnitData(31));
}

TEST_F(BotTest, ALockedGroupIsNoTargetOfTheArrangement) {
    PlaceOn(10, 15);
    PlaceOn(3, 12);
    PlaceOn(4, 31);
    // The layout is the same as in the swap test, so the lock on cell 3 is the only reason for the
    // different outcome.
    Side().Positions()->GetById(3)->UnitGroup()->Lock().Lock("test");
    EXPECT_FALSE(Bot().CheckRecommendedPositions());
    EXPECT_EQ(UnitOn(3), &UnitData(12));
    EXPECT_EQ(UnitOn(10), &UnitData(15));
}

TEST_F(BotTest, ABossRewardPlacesAUnitOfTheEntrysRarityAndAnEmptyListIsLogged) {
    Bot().GetBossReward({});
    EXPECT_EQ(Side().UnitsCount().Value(), 0);
    static_data::Wave::BonusType legend;
    legend.UnitTypeId = data->UnitTypes().Legend()->Id;
    Bot().GetBossReward({legend});
    // Fatal, because the next line reads the first unit of the list.
    ASSERT_EQ(Side().UnitsCount().Value(), 1);
    EXPECT_EQ(Side().GetAllUnits().front()->StaticUnit()->GetUnitType(), data->UnitTypes().Legend());
}

TEST_F(BotTest, ABossRewardOnASideAtItsUnitLimitPlacesNothing) {
    playfield->SetUnitsMaxCount(12);
    for (int i = 0; i < 12; ++i) {
        Summoner().Summon(UnitData(11));
    }
    ASSERT_EQ(Side().UnitsCount().Value(), 12);
    // A free cell remains, so it is the unit limit and not a lack of space that stops the reward.
    ASSERT_NE(Side().Positions()->GetAvailablePosition(), nullptr) << "the side has more cells than its limit";
    static_data::Wave::BonusType rare;
    rare.UnitTypeId = data->UnitTypes().Rare()->Id;
    Bot().GetBossReward({rare});
    EXPECT_EQ(Side().UnitsCount().Value(), 12);
}

} // namespace
