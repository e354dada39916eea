/*
 * Checks the modifiers that artifacts, passive unit skills and held coins leave in a match's
 * store, and the random artifacts drawn on wheel waves. The table test compares a named snapshot
 * of the values before and after one artifact is added, so a stray change in a listed value is
 * caught too; it makes a fresh store for each row. The other tests work on the match's own
 * Store(), which reacts as units are placed and coins change. StartMatch() has to come first,
 * since the playfield and both users are used right after it.
 */
#include "match_fixture.h"
#include "player/user_artifact.h"
#include "player/user_artifacts.h"
#include "player/user_unit.h"
#include "player/user_units.h"
#include "static_data/artifact.h"

#include <cmath>
#include <functional>
#include <set>

namespace {

using match::AbilitiesController;

// Every value a drawn artifact can change, by name.
std::map<std::string, float> Snapshot(const AbilitiesController& store, const battle::PlayfieldView& playfield,
                                      player::UserData& local, player::UserData& partner) {
    // Counts are cast to float so that coins and limits fit in one map with the modifiers.
    const auto coins = [](player::UserData& user) {
        return static_cast<float>(user.Items()->Get(std::string_view("wave_coin")));
    };
    // The keys are also the names used in ArtifactCase::changed, so a rename here must be made
    // there as well. A modifier that is not listed could change without the table test noticing.
    return {
        {"AttackMultiplayer", store.AttackMultiplayer.Value()},
        {"AttackSpeedMultiplayer", store.AttackSpeedMultiplayer.Value()},
        {"MonsterSpeedDecrease", store.MonsterSpeedDecrease.Value()},
        {"StunDurationMultiplayer", store.StunDurationMultiplayer.Value()},
        {"BossDamageMultiplayer", store.BossDamageMultiplayer.Value()},
        {"SkillDamageMultiplayer", store.SkillDamageMultiplayer.Value()},
        {"PhysicalDamageMultiplayer", store.PhysicalDamageMultiplayer.Value()},
        {"MagicDamageMultiplayer", store.MagicDamageMultiplayer.Value()},
        {"WaveCoinsForWave", static_cast<float>(store.WaveCoinsForWave.Value())},
        {"DamageWhenStunMultiplayer", store.DamageWhenStunMultiplayer.Value()},
        {"AddWaveSpecialCoinWhenSellChance", store.AddWaveSpecialCoinWhenSellChance.Value()},
        {"SummonEpicChanceAdd", store.SummonEpicChanceAdd.Value()},
        {"SummonLegendaryChanceAdd", store.SummonLegendaryChanceAdd.Value()},
        {"WaveCoinsWhenKillAdd", store.WaveCoinsWhenKillAdd.Value()},
        {"SkillActivationChanceAdd", store.SkillActivationChanceAdd.Value()},
        {"RareSummonChanceAdd", store.RareSummonChanceAdd.Value()},
        {"MoveSpeedMult", store.MoveSpeedMult.Value()},
        {"CritChanceAdd", store.CritChanceAdd.Value()},
        {"WaveSpecialCoinsEvery10Waves", store.WaveSpecialCoinsEvery10Waves.Value()},
        {"MagicCritDamageMult", store.MagicCritDamageMult.Value()},
        {"WaveCoinWhenCritChance", store.WaveCoinWhenCritChance.Value()},
        {"RefundSummonCostIfFailChance", store.RefundSummonCostIfFailChance.Value()},
        {"CoinsHeldPerWavePrc", store.CoinsHeldPerWavePrc.Value()},
        {"AttackAddMultiplayerByHeldCoinsPlayer", store.AttackAddMultiplayerByHeldCoinsPlayer.Value()},
        {"AttackAddMultiplayerByHeldCoinsBot", store.AttackAddMultiplayerByHeldCoinsBot.Value()},
        {"SummonLowerUnitOnGambleChance", store.SummonLowerUnitOnGambleChance.Value()},
        {"DefenseDecrease", store.DefenseDecrease.Value()},
        {"ManaRecoveryMult", store.ManaRecoveryMult.Value()},
        {"WaveSpecialForMission", store.WaveSpecialForMission.Value()},
        {"ManaRecoveryWhenUseUltimate", store.ManaRecoveryWhenUseUltimate.Value()},
        {"player coins", coins(local)},
        {"partner coins", coins(partner)},
        {"MonstersMaxCount", static_cast<float>(playfield.MonstersMaxCount().Value())},
        {"UnitsMaxCount", static_cast<float>(playfield.UnitsMaxCount().Value())},
    };
}

class AbilitiesTest : public match_test::MatchFixture {
protected:
    // Looks up the design record by code, takes the owner's artifact for it and sets its level.
    // Each call sets the level again, so a call made only to read a value must pass the level
    // already in use.
    player::UserArtifact& Artifact(player::UserData& owner, std::string_view code, int level = 1) {
        const static_data::Artifact* record = data->Artifacts().Get(code, true);
        player::UserArtifact* artifact = owner.Artifacts()->Get(*record);
        artifact->Update(level);
        return *artifact;
    }
    std::map<std::string, float> Now(const AbilitiesController& store) {
        return Snapshot(store, *playfield, *user, *partner_user);
    }
};

// One row of the table test: which artifact is drawn, which snapshot entry it must change and how
// the new value follows from the artifact's value.
struct ArtifactCase {
    // Joined to "artifact_" to form the code, so 7 stands for "artifact_7".
    int number;
    // Must equal a Snapshot() key. The exception is "coins" of artifact 10, which matches no key:
    // its two coin entries are checked by number, and its null function is therefore never called.
    std::string changed;
    // The changed value from the artifact's value (and the value before).
    std::function<float(float value, float before)> expected;
    // Drawn by the partner rather than the player.
    bool by_partner = false;
};

// Turns a bonus in percent into a factor: 15 gives (100 + 15) / 100 = 1.15. The value before is
// ignored, as the store of each row starts without artifacts.
float Percent(float value, float) {
    return (100.0f + value) / 100.0f;
}
float Unscaled(float value, float) {
    return value;
}
// Turns a percentage into a fraction: 3 gives 0.03.
float Hundredth(float value, float) {
    return value / 100.0f;
}
// Adds to a limit that already has a value and drops the fraction: 5 with a bonus of 2.7 gives 7.
float PlusWhole(float value, float before) {
    return before + std::trunc(value);
}

TEST_F(AbilitiesTest, EveryArtifactCodeChangesItsOwnModifierAndNothingElse) {
    const std::vector<ArtifactCase> cases = {
        {1, "AttackMultiplayer", Percent},
        {2, "AttackSpeedMultiplayer", Percent},
        {3, "StunDurationMultiplayer", Percent},
        {4, "BossDamageMultiplayer", Percent},
        {5, "SkillDamageMultiplayer", Percent},
        {6, "MonsterSpeedDecrease", Unscaled},
        {7, "DefenseDecrease", Unscaled},
        {8, "PhysicalDamageMultiplayer", Percent},
        {9, "MagicDamageMultiplayer", Percent},
        {10, "coins", nullptr},
        {11, "MonstersMaxCount", PlusWhole},
        {12, "WaveCoinsForWave", [](float value, float) { return std::trunc(value); }},
        {13, "DamageWhenStunMultiplayer", Percent},
        {14, "SummonEpicChanceAdd", Unscaled},
        {15, "AddWaveSpecialCoinWhenSellChance", Hundredth},
        {16, "WaveCoinsWhenKillAdd", Unscaled},
        {17, "SkillActivationChanceAdd", Hundredth},
        {18, "RareSummonChanceAdd", Unscaled},
        {19, "MoveSpeedMult", Percent},
        {20, "CritChanceAdd", Hundredth},
        {21, "WaveSpecialCoinsEvery10Waves", Unscaled},
        {22, "WaveSpecialForMission", Unscaled},
        {23, "SummonLegendaryChanceAdd", Unscaled},
        {24, "ManaRecoveryWhenUseUltimate", Unscaled},
        {25, "MagicCritDamageMult", Percent},
        {26, "WaveCoinWhenCritChance", Hundredth},
        {27, "CoinsHeldPerWavePrc", Hundredth},
        {28, "AttackAddMultiplayerByHeldCoinsPlayer", Hundredth},
        {28, "AttackAddMultiplayerByHeldCoinsBot", Hundredth, true},
        {29, "SummonLowerUnitOnGambleChance", Hundredth},
        {30, "UnitsMaxCount", PlusWhole},
        {31, "RefundSummonCostIfFailChance", Hundredth},
    };
    StartMatch();
    // Room for the unit limit to grow below the cell count.
    playfield->SetUnitsMaxCount(5);
    // A set, because artifact 28 has two rows, one for each side: the 32 rows cover 31 numbers.
    std::set<int> covered;
    for (const ArtifactCase& test : cases) {
        const std::string code = "artifact_" + std::to_string(test.number);
        SCOPED_TRACE(code + (test.by_partner ? " drawn by the partner" : ""));
        covered.insert(test.number);
        // With a new store for each row, one artifact's bonus cannot add to the next. The
        // playfield and the users are shared and keep their changes, which is why the snapshot
        // before is taken anew in each round.
        AbilitiesController store(*data->Settings(), &wheel);
        store.Init(*playfield);
        player::UserArtifact& artifact = Artifact(test.by_partner ? *partner_user : *user, code, 3);
        // An artifact worth nothing would change nothing, and the row would prove nothing.
        ASSERT_NE(artifact.Value(), 0.0f);
        const std::map<std::string, float> before = Now(store);
        store.ArtifactAdd(artifact, !test.by_partner);
        const std::map<std::string, float> after = Now(store);
        EXPECT_EQ((test.by_partner ? store.CoopArtifacts() : store.PlayerArtifacts()).size(), 1u);
        for (const auto& [name, value] : after) {
            SCOPED_TRACE(name);
            // Artifact 10 pays both sides whoever draws it, and only whole coins: a value of 12.5
            // adds 12 to each.
            if (test.number == 10 && (name == "player coins" || name == "partner coins")) {
                EXPECT_FLOAT_EQ(value, before.at(name) + std::floor(artifact.Value()));
            } else if (name == test.changed) {
                EXPECT_FLOAT_EQ(value, test.expected(artifact.Value(), before.at(name)));
                // Guards against an expected value that happens to equal the old one, where an
                // artifact without effect would pass.
                EXPECT_NE(value, before.at(name));
            } else {
                EXPECT_FLOAT_EQ(value, before.at(name)) << "only " << test.changed << " changes";
            }
        }
    }
    // Fails when a number is dropped from the table or a new one is added without raising the
    // count.
    EXPECT_EQ(covered.size(), 31u);
    // An unknown code is logged as an error, so an empty log shows that each code was recognised.
    // The streamed front() is evaluated only when the check fails, when there is an entry to read.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(AbilitiesTest, ArtifactsOfBothSidesAddUpForBothSides) {
    StartMatch();
    AbilitiesController& store = Store();
    store.ArtifactAdd(Artifact(*user, "artifact_1", 6), true);
    store.ArtifactAdd(Artifact(*partner_user, "artifact_1", 1), false);
    ASSERT_FLOAT_EQ(Artifact(*user, "artifact_1", 6).Value(), 10.0f);
    // The bonuses are summed before they become a factor: 10 from the player and 5 from the
    // partner give (100 + 15) / 100 = 1.15. Multiplying 1.10 by 1.05 would give 1.155.
    EXPECT_FLOAT_EQ(store.AttackMultiplayer.Value(), 1.15f);
    store.Recalc();
    EXPECT_FLOAT_EQ(store.AttackMultiplayer.Value(), 1.15f) << "a recomputation counts each artifact once";
    store.ArtifactAdd(Artifact(*user, "artifact_14", 1), true);
    // The artifact has already been counted when it was added. If a recomputation added it again,
    // the chance would be twice the artifact's value.
    store.Recalc();
    EXPECT_FLOAT_EQ(store.SummonEpicChanceAdd.Value(), Artifact(*user, "artifact_14", 1).Value())
        << "an accumulated modifier grows only when an artifact is drawn";
}

TEST_F(AbilitiesTest, PassiveSkillsOfUnitsOnThePartnersCellsStrengthenTheStore) {
    StartMatch();
    AbilitiesController& store = Store();
    // Unit 13 unlocks its passive skill (AttackDamage 3) at level 5; unit 11's skill rolls a chance.
    partner_user->Units()->Get(13)->Update(5);
    partner_user->Units()->Get(11)->Update(10);
    int updates = 0;
    auto subscription = store.Updated.Subscribe([&](const engine::Unit&) { ++updates; });

    Place(playfield->Bot(), 1, 13);
    EXPECT_FLOAT_EQ(store.AttackMultiplayer.Value(), 1.03f);
    // At least one update is required, not an exact number, so a placement may raise several.
    EXPECT_GE(updates, 1);
    Place(playfield->Bot(), 1, 13);
    Place(playfield->Bot(), 1, 13);
    // Three units stand on cell 1 and each brings 3, so the factor is (100 + 9) / 100.
    EXPECT_FLOAT_EQ(store.AttackMultiplayer.Value(), 1.09f) << "every unit of a group counts";
    Place(playfield->Bot(), 2, 11);
    EXPECT_FLOAT_EQ(store.AttackMultiplayer.Value(), 1.09f) << "a skill that is not passive adds nothing";
    Clear(playfield->Bot(), 1);
    // Removing the units takes their whole share back, to the factor of a store with no bonus.
    EXPECT_FLOAT_EQ(store.AttackMultiplayer.Value(), 1.0f);
    // The handler refers to the local counter, so it is dropped before the counter goes out of
    // scope.
    subscription.Dispose();
}

TEST_F(AbilitiesTest, TheSkillsSeamSuppliesTheUnitsSkills) {
    StartMatch();
    AbilitiesController& store = Store();
    // The skills come from the partner's unit 13, while the unit placed below is the player's 11.
    // The factor 1.03 can therefore only come through the getter.
    player::UserUnit& record = *partner_user->Units()->Get(13);
    record.Update(5);
    std::vector<const battle::UnitViewBase*> asked;
    store.SetUnitSkillsGetter([&](const battle::PlayerComponent& side, const battle::UnitViewBase& unit) {
        EXPECT_EQ(&side, &playfield->Player());
        asked.push_back(&unit);
        return &record.Skills();
    });
    const battle::UnitViewBase& unit = Place(playfield->Player(), 4, 11);
    EXPECT_FLOAT_EQ(store.AttackMultiplayer.Value(), 1.03f);
    // The getter must be handed the placed view itself, so addresses are compared.
    EXPECT_EQ(asked.back(), &unit);
}

TEST_F(AbilitiesTest, HeldCoinsRefreshTheAttackOfTheSideWithAFractionalBonus) {
    StartMatch();
    AbilitiesController& store = Store();
    int updates = 0;
    auto subscription = store.Updated.Subscribe([&](const engine::Unit&) { ++updates; });
    const static_data::Item* coin = data->Items().WaveCoin();
    partner_user->Items()->Set(coin, 150);
    EXPECT_EQ(updates, 0) << "no held-coins bonus yet";

    store.ArtifactAdd(Artifact(*partner_user, "artifact_28", 1), false);
    // These two bounds are the condition for the rest of the test: the refresh on a coin change is
    // tied to a bonus strictly between 0 and 1.
    ASSERT_GT(store.AttackAddMultiplayerByHeldCoinsBot.Value(), 0.0f);
    ASSERT_LT(store.AttackAddMultiplayerByHeldCoinsBot.Value(), 1.0f);
    EXPECT_FLOAT_EQ(store.AttackAddMultiplayerByHeldCoinsPlayer.Value(), 0.0f);
    // The accessor that takes a side must choose the partner's value for the bot's side.
    EXPECT_FLOAT_EQ(store.AttackAddMultiplayerByHeldCoins(playfield->Bot()),
                    store.AttackAddMultiplayerByHeldCoinsBot.Value());
    // Adding the artifact may raise updates of its own, so the count restarts before the coins
    // change.
    updates = 0;
    partner_user->Items()->Set(coin, 160);
    EXPECT_EQ(updates, 1) << "the partner's coins change its attack";
    user->Items()->Set(coin, 999);
    EXPECT_EQ(updates, 1) << "the player has no held-coins bonus";
    subscription.Dispose();
}

TEST_F(AbilitiesTest, AWheelWaveOpensThePlayersWheelAndGivesThePartnerOneOrTwoDifferentArtifacts) {
    StartMatch();
    AbilitiesController& store = Store();
    EXPECT_TRUE(wheel.opened.empty()) << "the first wave has no wheel";
    EXPECT_TRUE(store.CoopArtifacts().empty());
    playfield->Wave().NextWave();
    // The player gets the wheel, opened with this store, while the partner's artifacts are drawn
    // directly with no window.
    ASSERT_EQ(wheel.opened.size(), 1u);
    EXPECT_EQ(wheel.opened.front(), &store);
    ASSERT_FALSE(store.CoopArtifacts().empty());

    // Each draw gives one or two artifacts at random; forty draws are made so that both counts
    // turn up.
    std::set<std::size_t> counts;
    for (int draw = 0; draw < 40; ++draw) {
        // The size before the draw is the index of the first new artifact, which relies on new
        // ones being appended.
        const std::size_t before = store.CoopArtifacts().size();
        store.GenerateRandomArtifact(playfield->Bot());
        const auto& drawn = store.CoopArtifacts();
        const std::size_t added = drawn.size() - before;
        ASSERT_TRUE(added == 1 || added == 2);
        if (added == 2) {
            // Only the two artifacts of one draw must differ; repeats between draws are not
            // checked.
            EXPECT_NE(drawn[before], drawn[before + 1]);
        }
        counts.insert(added);
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2}));
}

TEST_F(AbilitiesTest, AnUnknownArtifactCodeIsLoggedAndChangesNothing) {
    StartMatch();
    AbilitiesController& store = Store();
    static_data::Artifact odd;
    odd.Id = 99;
    odd.ModelId = "artifact_99";
    // The bonus is not zero, so a store that applied the artifact anyway would show it in the
    // snapshot.
    odd.Bonus = 50.0f;
    player::UserArtifact artifact(players, odd);
    artifact.Update(1);
    const std::map<std::string, float> before = Now(store);
    store.ArtifactAdd(artifact, true);
    EXPECT_EQ(Now(store), before);
    ASSERT_EQ(errors.size(), 1u);
    // The message must name the code, so that the bad record can be found from the log.
    EXPECT_NE(errors.front().find("artifact_99"), std::string::npos);
}

} // namespace
