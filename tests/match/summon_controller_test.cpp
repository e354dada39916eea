/*
 * Drives the summoning of units on a running match: the normal summon paid in ordinary coins, the
 * gamble on a rarity paid in special coins, the free lucky summon, the mythic made from a recipe,
 * and the direct placing of a given unit. Tests set balances, weights and the store's additions,
 * summon through a side's controller, and compare the coins, unit counts, events and statistics
 * that follow. Recording doubles for ribbons and vibration are handed in by calling Init again,
 * which must happen before the summons they are to observe. Outcomes that would be random are
 * forced by chances beyond the range of 0 to 1.
 */
#include "battle/unit_view.h"
#include "match/player_mission.h"
#include "match/summon_controller.h"
#include "match/summon_ribbons.h"
#include "match/vibration.h"
#include "match_fixture.h"
#include "player/user_settings.h"
#include "static_data/mission.h"
#include "static_data/unit_type.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

using match::SummonController;
using match::SummonStatus;

// Keeps what would have been shown, in order of the calls, so a test can check both the content of
// a ribbon and that none appeared.
class RecordingRibbons : public match::SummonRibbons {
public:
    struct Shown {
        const static_data::Unit* unit = nullptr;
        float chance = 0.0f;
        bool mythic = false;
    };
    void UnitSummon(const static_data::Unit& unit, float chance) override { shown.push_back({&unit, chance, false}); }
    // A mythic comes without a chance, so 0 is stored here and the flag, not the number,
    // identifies the entry.
    void SummonMythic(const static_data::Unit& unit) override { shown.push_back({&unit, 0.0f, true}); }
    std::vector<Shown> shown;
};

// Counts the two kinds of pulse separately, so that a mix-up between them is noticed.
class RecordingVibration : public match::Vibration {
public:
    void Pop() override { ++pops; }
    void Peek() override { ++peeks; }
    int pops = 0;
    int peeks = 0;
};

// Without missions, whose rewards would move the balances watched here.
class SummonTest : public match_test::MatchFixture {
protected:
    // An empty map overrides nothing and leaves the missions of the sample data in force. The
    // choice has to be made here because the match starts in this constructor.
    explicit SummonTest(bool missions = false)
        : MatchFixture(missions ? std::map<std::string, std::string>{}
                                : std::map<std::string, std::string>{{"missions", "{}"}}) {
        StartMatch();
    }

    SummonController& Summoner(battle::PlayerComponent& side) const {
        return *side.GetGameObject().GetComponent<SummonController>();
    }
    const static_data::UnitType& Type(std::string_view code) const { return *data->UnitTypes().Get(code, true); }
    void SetCoins(battle::PlayerComponent& side, int64_t coins, int64_t special) const {
        side.User()->Items()->Set(data->Items().WaveCoin(), coins);
        side.User()->Items()->Set(data->Items().WaveSpecialCoin(), special);
    }
    // Only `code` keeps a normal-summon weight.
    void OnlyRarity(SummonController& summoner, std::string_view code) const {
        for (const auto& entry : summoner.SummonProbabilities()) {
            // The sum of the weights becomes 30, so this rarity is certain. A test can give
            // another type a weight afterwards and mix two rarities in a known ratio.
            summoner.ChangeSummonProbability(*entry.type, entry.type->ModelId == code ? 30.0f : 0.0f);
        }
    }
    void RecordTries(battle::PlayerComponent& side) {
        m_subscriptions.Add(side.OnSummonTryEvent().Subscribe(
            [this](const battle::PlayerComponent::SummonTry& attempt) { tries.push_back(attempt); }));
    }

    std::vector<battle::PlayerComponent::SummonTry> tries;

private:
    // Declared after tries and therefore destroyed before it, so the subscriptions go while the
    // vector their handler fills still exists.
    engine::CompositeDisposable m_subscriptions;
};

TEST_F(SummonTest, NormalSummonPricesRiseByTheStepOnEachSideAlone) {
    SetCoins(playfield->Player(), 1000, 0);
    SetCoins(playfield->Bot(), 1000, 0);
    std::vector<int64_t> paid;
    for (int i = 0; i < 3; ++i) {
        const int64_t before = Coins(*user);
        ASSERT_NE(Summoner(playfield->Player()).Summon(), nullptr);
        paid.push_back(before - Coins(*user));
    }
    // The price starts at 20 and rises by 2 with each summon, so the next one costs 26. The bot's
    // price is still 20 because each controller counts its own summons.
    EXPECT_EQ(paid, (std::vector<int64_t>{20, 22, 24}));
    EXPECT_EQ(Summoner(playfield->Player()).SummonPrice().Value(), 26);
    EXPECT_EQ(Summoner(playfield->Bot()).SummonPrice().Value(), 20);
    EXPECT_EQ(playfield->Player().UnitsCount().Value(), 3);
    ASSERT_NE(Summoner(playfield->Bot()).Summon(), nullptr);
    EXPECT_EQ(Coins(*partner_user), 980);
}

TEST_F(SummonTest, NormalSummonThatCannotPayOrPlaceTakesNothing) {
    SummonController& summoner = Summoner(playfield->Player());
    // 10 is half of the first price. The refused attempt must not raise the price either, which
    // the final check of this test also covers.
    SetCoins(playfield->Player(), 10, 0);
    EXPECT_EQ(summoner.Summon(), nullptr);
    EXPECT_EQ(Coins(*user), 10);

    SetCoins(playfield->Player(), 1000, 0);
    playfield->SetUnitsMaxCount(2);
    ASSERT_NE(summoner.Summon(), nullptr);
    ASSERT_NE(summoner.Summon(), nullptr);
    const int64_t before = Coins(*user);
    EXPECT_EQ(summoner.Summon(), nullptr);
    EXPECT_EQ(Coins(*user), before);
    // Two successful summons bring the price from 20 to 24. Had one of the two refused attempts
    // counted, it would be 26.
    EXPECT_EQ(summoner.SummonPrice().Value(), 24);
}

// One row per outcome: the first three flags force the draw and the two consolation rolls, the
// remaining fields say what must follow. placed_type is null where no unit may appear.
struct GambleCase {
    const char* name;
    bool drawn;
    bool refund;
    bool lower;
    SummonStatus status;
    int64_t special_after;
    const char* placed_type;
    bool try_success;
};

TEST_F(SummonTest, GambleOutcomesFollowTheDrawAndBothConsolationRolls) {
    // A gamble costs 2 of the 10 special coins, so 8 means paid and 10 means refunded. The two
    // consolations are independent: when both hit, the coins come back and the lower unit is
    // placed, but the status reports only the unit. A won draw skips both rolls, so nothing is
    // refunded.
    const GambleCase cases[] = {
        {"won", true, false, false, SummonStatus::Success, 8, "Epic", true},
        {"won, rolls ignored", true, true, true, SummonStatus::Success, 8, "Epic", true},
        {"refund only", false, true, false, SummonStatus::FailRefundCost, 10, nullptr, false},
        {"lower only", false, false, true, SummonStatus::FailLowerUnit, 8, "Rare", false},
        {"refund and lower", false, true, true, SummonStatus::FailLowerUnit, 10, "Rare", false},
        {"neither", false, false, false, SummonStatus::FailNoUnit, 8, nullptr, false},
    };
    battle::PlayerComponent& side = playfield->Player();
    SummonController& summoner = Summoner(side);
    RecordTries(side);
    for (const GambleCase& c : cases) {
        SCOPED_TRACE(c.name);
        tries.clear();
        // The Epic chance is 30 percent; the store's addition pushes it past 1 or below 0, and it is clamped.
        Store().SummonEpicChanceAdd.SetValue(c.drawn ? 500.0f : -500.0f);
        // These two chances are fractions, unlike the Epic addition in percent points, so 2 always
        // hits and 0 never does.
        Store().RefundSummonCostIfFailChance.SetValue(c.refund ? 2.0f : 0.0f);
        Store().SummonLowerUnitOnGambleChance.SetValue(c.lower ? 2.0f : 0.0f);
        SetCoins(side, 0, 10);
        // Units from earlier rows stay on the field, so the count is compared with its value
        // before this row.
        const int64_t units_before = side.UnitsCount().Value();
        // Starts with a status that no row expects, so a call that leaves it unwritten fails the
        // check.
        SummonStatus status = SummonStatus::FailMaxCount;
        battle::UnitView* placed = summoner.Summon(Type(static_data::UnitType::EPIC), status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(side.WaveSpecialCoin(), c.special_after);
        // The side has no ordinary coins at all here, so the gamble must neither need nor touch
        // them.
        EXPECT_EQ(side.WaveCoin(), 0);
        if (c.placed_type != nullptr) {
            ASSERT_NE(placed, nullptr);
            EXPECT_EQ(placed->StaticUnit()->GetUnitType()->ModelId, c.placed_type);
            EXPECT_EQ(side.UnitsCount().Value(), units_before + 1);
        } else {
            EXPECT_EQ(placed, nullptr);
            EXPECT_EQ(side.UnitsCount().Value(), units_before);
        }
        ASSERT_EQ(tries.size(), 1u);
        // The event names the rarity gambled for, even when a Rare unit was placed as consolation,
        // and its success flag reflects the draw alone.
        EXPECT_EQ(tries.front().type, &Type(static_data::UnitType::EPIC));
        EXPECT_EQ(tries.front().success, c.try_success);
    }
}

TEST_F(SummonTest, GambleThatCannotPayOrPlaceLeavesCoinsAndRaisesNoTry) {
    battle::PlayerComponent& side = playfield->Player();
    SummonController& summoner = Summoner(side);
    RecordTries(side);
    SummonStatus status = SummonStatus::Success;
    // One special coin is less than the price of 2, and the 1000 ordinary ones must not stand in
    // for it.
    SetCoins(side, 1000, 1);
    EXPECT_EQ(summoner.Summon(Type(static_data::UnitType::EPIC), status), nullptr);
    EXPECT_EQ(status, SummonStatus::FailNotEnoughCost);
    EXPECT_EQ(side.WaveSpecialCoin(), 1);
    EXPECT_EQ(side.WaveCoin(), 1000);

    SetCoins(side, 1000, 10);
    // The coins suffice now, so only the missing room can refuse the gamble, and it has to do so
    // before coins are taken or a try is announced.
    playfield->SetUnitsMaxCount(0);
    EXPECT_EQ(summoner.Summon(Type(static_data::UnitType::EPIC), status), nullptr);
    EXPECT_EQ(status, SummonStatus::FailMaxCount);
    EXPECT_EQ(side.WaveSpecialCoin(), 10);
    EXPECT_TRUE(tries.empty());
}

TEST_F(SummonTest, GambleChanceAddsTheStoresPercentAndStaysWithinZeroAndOne) {
    SummonController& summoner = Summoner(playfield->Player());
    const static_data::UnitType& epic = Type(static_data::UnitType::EPIC);
    // An assertion on the table value, because the sums below all start from these 30 percent.
    ASSERT_FLOAT_EQ(summoner.SummonByTypeProbability(epic), 30.0f);
    Store().SummonEpicChanceAdd.SetValue(5.0f);
    // The addition is in percent points and the result is a fraction: (30 + 5) / 100 = 0.35.
    // Below, 30 + 95 = 125 is cut to 1 and 30 - 40 = -10 to 0.
    EXPECT_FLOAT_EQ(summoner.GetSummonByTypeChance(epic), 0.35f);
    // Artifacts keep adding over a battle; the failure's weight must not go negative.
    Store().SummonEpicChanceAdd.SetValue(95.0f);
    EXPECT_FLOAT_EQ(summoner.GetSummonByTypeChance(epic), 1.0f);
    Store().SummonEpicChanceAdd.SetValue(-40.0f);
    EXPECT_FLOAT_EQ(summoner.GetSummonByTypeChance(epic), 0.0f);
    Store().SummonEpicChanceAdd.SetValue(0.0f);
    // The addition for Legend must leave the Epic chance at its base of 0.3.
    Store().SummonLegendaryChanceAdd.SetValue(50.0f);
    EXPECT_FLOAT_EQ(summoner.GetSummonByTypeChance(epic), 0.3f);
}

TEST_F(SummonTest, LuckySummonPlacesFreeWhileTheSideHasRoom) {
    SummonController& summoner = Summoner(playfield->Player());
    const static_data::UnitType& legend = Type(static_data::UnitType::LEGEND);
    playfield->SetUnitsMaxCount(3);
    for (int i = 0; i < 3; ++i) {
        battle::UnitView* placed = summoner.Summon(legend, 1.0f);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->StaticUnit()->GetUnitType(), &legend);
    }
    // The chance is still 1, so the null comes from the limit of three units and not from the
    // draw.
    EXPECT_EQ(summoner.Summon(legend, 1.0f), nullptr);
    EXPECT_EQ(playfield->Player().UnitsCount().Value(), 3);
}

TEST_F(SummonTest, MythicSummonConsumesTheRecipeAndShowsItsRibbon) {
    RecordingRibbons ribbons;
    battle::PlayerComponent& side = playfield->Player();
    SummonController& summoner = Summoner(side);
    // A repeated Init puts the recorder in place; the store is passed again because the call takes
    // the complete set of collaborators.
    summoner.Init(side, &Store(), &ribbons);
    const static_data::Unit& mythic = UnitData(51);
    // None of the needed units is on the field yet, so the mythic must be refused.
    EXPECT_EQ(summoner.SummonMythic(mythic), nullptr);
    for (const static_data::Unit* need : mythic.NeedUnits()) {
        ASSERT_NE(summoner.Summon(*need), nullptr);
    }
    // A unit that is not part of the recipe, to show that only the ingredients are consumed.
    ASSERT_NE(summoner.Summon(UnitData(12)), nullptr);
    ASSERT_TRUE(side.CanSummonMythic(mythic));
    battle::UnitView* placed = summoner.SummonMythic(mythic);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->StaticUnit(), &mythic);
    // The mythic and the uninvolved unit remain; the ingredients are gone.
    EXPECT_EQ(side.UnitsCount().Value(), 2);
    for (const static_data::Unit* need : mythic.NeedUnits()) {
        EXPECT_EQ(side.GetUnit(*need), nullptr);
    }
    EXPECT_NE(side.GetUnit(UnitData(12)), nullptr);
    // The ingredients were placed with the recorder active, so a single entry also proves that
    // placing a given unit directly shows no ribbon.
    ASSERT_EQ(ribbons.shown.size(), 1u);
    EXPECT_TRUE(ribbons.shown.front().mythic);
}

TEST_F(SummonTest, RarityRibbonShowsTheSummoningSidesShareForTheLocalPlayerOnly) {
    RecordingRibbons ribbons;
    // Both sides get the same recorder. Otherwise an empty list after the bot's summon could
    // simply mean that the bot had nothing to report to.
    for (battle::PlayerComponent* side : {&playfield->Player(), &playfield->Bot()}) {
        Summoner(*side).Init(*side, &Store(), &ribbons);
        SetCoins(*side, 1000, 0);
    }
    OnlyRarity(Summoner(playfield->Bot()), static_data::UnitType::EPIC);
    ASSERT_NE(Summoner(playfield->Bot()).Summon(), nullptr);
    EXPECT_TRUE(ribbons.shown.empty());

    // Epic 30 and Legend 10 of a sum of 40: shares of 75 and 25 percent.
    SummonController& own = Summoner(playfield->Player());
    OnlyRarity(own, static_data::UnitType::EPIC);
    own.ChangeSummonProbability(Type(static_data::UnitType::LEGEND), 10.0f);
    ASSERT_NE(own.Summon(), nullptr);
    ASSERT_EQ(ribbons.shown.size(), 1u);
    const RecordingRibbons::Shown& shown = ribbons.shown.front();
    // Either rarity may be drawn, so the expected share is chosen by the unit that came. A share
    // worked out from the bot's weights, which are Epic only, would give 100.
    const float expected = shown.unit->GetUnitType()->ModelId == static_data::UnitType::EPIC ? 75.0f : 25.0f;
    EXPECT_FLOAT_EQ(shown.chance, expected);
}

class SummonMissionsTest : public SummonTest {
protected:
    SummonMissionsTest() : SummonTest(true) {}
};

TEST_F(SummonMissionsTest, RealGamblesFeedTheMissionsAndTheStatistics) {
    battle::PlayerComponent& side = playfield->Player();
    // The missions are built before the gambles, since their progress has to follow from the
    // gambles made below.
    Missions(side).Build();
    SummonController& summoner = Summoner(side);
    SetCoins(side, 0, 100);
    // 30 + 500 percent is cut to certainty, so the three gambles place three Epic units and the
    // tries and the units can both be expected to be 3.
    Store().SummonEpicChanceAdd.SetValue(500.0f);
    SummonStatus status = SummonStatus::FailNoUnit;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(summoner.Summon(Type(static_data::UnitType::EPIC), status), nullptr);
    }
    // Optionals, so a mission that is not found stays empty and fails the comparison instead of
    // passing with a default value.
    std::optional<int32_t> any_gamble;
    std::optional<bool> epic_gambles_done;
    for (const auto& mission : Missions(side).All()) {
        if (mission->Data().Id == 12) {
            any_gamble = mission->Progress().Value();
        }
        if (mission->Data().Id == 17) {
            epic_gambles_done = mission->Completed().Value();
        }
    }
    EXPECT_EQ(any_gamble, 3);
    EXPECT_EQ(epic_gambles_done, true);
    EXPECT_EQ(playfield->Stats().Player.SummonedTries["Epic"], 3);
    EXPECT_EQ(playfield->Stats().Player.SummonedUnits["Epic"], 3);
    EXPECT_TRUE(playfield->Stats().Bot.SummonedUnits.empty());
}

TEST_F(SummonTest, PlacingVibratesForTheLocalPlayerWithTheSettingOn) {
    RecordingVibration vibration;
    for (battle::PlayerComponent* side : {&playfield->Player(), &playfield->Bot()}) {
        // The ribbons are null here because this test watches vibration alone. The bot gets the
        // recorder too, so its silence is a real result.
        Summoner(*side).Init(*side, &Store(), nullptr, &vibration);
    }
    user->Settings()->SetVibration(true);
    Summoner(playfield->Player()).Summon(UnitData(11));
    Summoner(playfield->Player()).Summon(UnitData(31));
    Summoner(playfield->Bot()).Summon(UnitData(31));
    // Three units were placed with the setting on, but only one pop and one peek arrived: the
    // bot's unit 31 gave none, although the same unit was placed on the player's side.
    EXPECT_EQ(vibration.pops, 1);
    EXPECT_EQ(vibration.peeks, 1);
    // Init is not called again, so the setting must be read when a unit is placed and not when the
    // controller is set up.
    user->Settings()->SetVibration(false);
    Summoner(playfield->Player()).Summon(UnitData(32));
    EXPECT_EQ(vibration.peeks, 1);
}

// Model 58's drone comes through the side's summon rules: a summon event and a summon record like any summon.
TEST_F(SummonTest, TheDroneOfModel58IsSummonedThroughTheSummonRules) {
    battle::PlayerComponent& side = playfield->Player();
    const static_data::Unit& drone = *data->Units().GetByCode("unit_68");
    std::vector<const static_data::Unit*> summoned;
    // The handler holds a reference to the local vector, so the subscription is ended at the
    // bottom of this test while the vector still exists.
    engine::Disposable watch = side.OnUnitSummonedEvent().Subscribe(
        [&summoned](battle::UnitViewBase* unit) { summoned.push_back(unit->StaticUnit()); });
    battle::UnitView* mythic = Summoner(side).Summon(*data->Units().GetByCode("unit_58"));
    ASSERT_NE(mythic, nullptr);
    // Monsters with one hit point walk the side's path until the mana-driven ultimate shot kills one of them.
    const static_data::Monster& slime = *data->Monsters().Get(1);
    // Ends as soon as the drone stands on the field, and after 1800 frames at the latest, so a
    // broken ultimate shot leads to a failed check instead of an endless test.
    for (int i = 0; i < 60 * 30 && side.GetUnits(drone).empty(); ++i) {
        // Refilled before each frame, so the wait for mana does not use up the frame limit.
        mythic->Mana().SetValue(mythic->ManaCapacity());
        // Tops the field up by at most one monster per frame while fewer than four are left, so
        // targets keep coming after others are gone.
        if (playfield->Wave().MonstersCount() < 4) {
            battle::MonsterView* monster = playfield->Wave().SpawnMonster(*side.Path(), slime);
            battle::DamageData wound;
            // Takes all but one hit point, so that the next hit that does damage kills, whatever
            // the monster's full health is.
            wound.Damage = monster->HP().Value() - 1.0f;
            wound.ShowLifeChange = false;
            monster->Attack(wound);
        }
        Frames(1);
    }
    // The loop also ends by running out of frames, and this check tells the two endings apart. It
    // must come first, since the counts below assume that the drone exists.
    ASSERT_EQ(side.GetUnits(drone).size(), 1u) << "the ultimate shot killed nothing";
    // The vector also holds the mythic itself, so the drone is counted by its static data and not
    // by the size of the list.
    EXPECT_EQ(std::count(summoned.begin(), summoned.end(), &drone), 1);
    // The record is matched with the player's prefix, so a drone booked on the other side would
    // not be accepted.
    EXPECT_EQ(CountLines("p1 summon unit_68"), 1);
    watch.Dispose();
}

} // namespace
