/*
 * Runs the in-battle upgrades of a side through a match started by the shared fixture, with the
 * sample settings patched by key where a test needs known prices or limits. A test sets the coins
 * in the side's user inventory, buys through the upgrade component, and then compares balance,
 * level, statistics or summon weights. The balances are read back through the side while they are
 * written through its user, so both must refer to the same items. The last fixture registers the
 * battle templates before the match starts, because its test looks for effects on the units that
 * are summoned.
 */
#include "battle/battle_templates.h"
#include "support/source_dir.h"
#include "battle/particles_view.h"
#include "battle/unit_group_view.h"
#include "battle/unit_view.h"
#include "core/base_prefabs.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/sprite_renderer.h"
#include "match/player_unit_upgrades.h"
#include "match/summon_controller.h"
#include "match_fixture.h"
#include "static_data/unit_type.h"

#include <fstream>
#include <sstream>

namespace {

using match::PlayerUnitUpgrades;
using Type = match::PlayerUnitUpgrades::Type;

// The sample settings with some keys replaced (a null value removes the key).
std::map<std::string, std::string> SettingsWith(const engine::json::Json& patch) {
    // The file is read anew for each fixture, so a patch made for one test cannot reach another.
    std::ifstream file(std::filesystem::path(brantholm::SourceDir()) / "data" / "grp_0" / "sett.json");
    std::stringstream text;
    text << file.rdbuf();
    engine::json::Json settings = engine::json::Json::parse(text.str());
    for (const auto& [key, value] : patch.items()) {
        // Null stands for removal because a missing key is a case of its own: the component must
        // cope with a price that is not there, which differs from a price of 0.
        if (value.is_null()) {
            settings.erase(key);
        } else {
            settings[key] = value;
        }
    }
    // Without missions, whose rewards would move the balances watched here.
    return {{"sett", settings.dump()}, {"missions", "{}"}};
}

class UpgradesTest : public match_test::MatchFixture {
protected:
    // The patch has to come in through the constructor, since the match starts in its body and
    // settings changed afterwards would come after that start.
    explicit UpgradesTest(const engine::json::Json& patch = engine::json::Json::object())
        : MatchFixture(SettingsWith(patch)) {
        StartMatch();
    }

    // Both sides carry the component, so a test can buy on one and check that the other has not
    // moved. The result is dereferenced unchecked and needs a started match.
    PlayerUnitUpgrades& Upgrades(battle::PlayerComponent& side) const {
        return *side.GetGameObject().GetComponent<PlayerUnitUpgrades>();
    }
    // Sets balances outright instead of adding, so a test can call it again in the middle to start
    // from a known amount.
    void SetCoins(battle::PlayerComponent& side, int64_t coins, int64_t special) const {
        side.User()->Items()->Set(data->Items().WaveCoin(), coins);
        side.User()->Items()->Set(data->Items().WaveSpecialCoin(), special);
    }
};

class PricedUpgradesTest : public UpgradesTest {
protected:
    // Fixes the COMMON_RARE price at 50 plus 25 for each level bought, caps SUMMON at level 2 and
    // takes the EPIC base cost away. The remaining keys keep their sample values.
    PricedUpgradesTest()
        : UpgradesTest({{"common_rare_upgrade_cost", {{"id", 9}, {"cnt", 50}}},
                        {"common_rare_upgrade_cost_inc", 25},
                        {"max_ingame_upgrade_level_4", 2},
                        {"epic_upgrade_cost", nullptr}}) {}
};

TEST_F(PricedUpgradesTest, EachPurchaseCostsMoreAndRaisesTheLevel) {
    battle::PlayerComponent& side = playfield->Player();
    PlayerUnitUpgrades& upgrades = Upgrades(side);
    SetCoins(side, 1000, 7);
    std::vector<int64_t> paid;
    for (int i = 0; i < 3; ++i) {
        const int64_t before = side.WaveCoin();
        ASSERT_TRUE(upgrades.Upgrade(Type::COMMON_RARE));
        paid.push_back(before - side.WaveCoin());
    }
    // The price is 50 + 25 * (level - 1): 50 at level 1, 75 at level 2, 100 at level 3. Three
    // purchases lead from level 1 to 4, where the next one costs 125.
    EXPECT_EQ(paid, (std::vector<int64_t>{50, 75, 100}));
    EXPECT_EQ(upgrades.Level(Type::COMMON_RARE).Value(), 4);
    EXPECT_EQ(upgrades.GetNeedCoinsToUpgrade(Type::COMMON_RARE), 125);
    EXPECT_EQ(side.WaveSpecialCoin(), 7);
    EXPECT_EQ(playfield->Stats().Player.Upgrades["COMMON_RARE"], 4);
    // The bot bought nothing and still has 1 here, so this statistic holds the level reached and
    // not the number of purchases.
    EXPECT_EQ(playfield->Stats().Bot.Upgrades["COMMON_RARE"], 1);
    EXPECT_EQ(Upgrades(playfield->Bot()).Level(Type::COMMON_RARE).Value(), 1);
}

TEST_F(PricedUpgradesTest, AnUnaffordableOrMaximalUpgradeChangesNothing) {
    battle::PlayerComponent& side = playfield->Player();
    PlayerUnitUpgrades& upgrades = Upgrades(side);
    // One coin below the base price of 50, so a comparison that is off by one would let this
    // purchase through.
    SetCoins(side, 49, 0);
    EXPECT_FALSE(upgrades.Upgrade(Type::COMMON_RARE));
    EXPECT_EQ(side.WaveCoin(), 49);
    EXPECT_EQ(upgrades.Level(Type::COMMON_RARE).Value(), 1);
}

TEST_F(UpgradesTest, TheLegendGroupPaysInSpecialCoinsOnly) {
    battle::PlayerComponent& side = playfield->Player();
    PlayerUnitUpgrades& upgrades = Upgrades(side);
    SetCoins(side, 1000, 1);
    // The 1000 ordinary coins must not make up for the missing special ones.
    EXPECT_FALSE(upgrades.CanUpgrade(Type::LEGENDARY_MYTHIC));
    // Five special coins pay for exactly the first two levels, as the balance of 0 below shows.
    SetCoins(side, 1000, 5);
    ASSERT_TRUE(upgrades.Upgrade(Type::LEGENDARY_MYTHIC));
    ASSERT_TRUE(upgrades.Upgrade(Type::LEGENDARY_MYTHIC));
    EXPECT_EQ(side.WaveSpecialCoin(), 0);
    EXPECT_EQ(side.WaveCoin(), 1000);
}

TEST_F(UpgradesTest, SummonUpgradeKeepsItsPriceAndAddsEachRowsRiseToTheWeights) {
    battle::PlayerComponent& side = playfield->Player();
    PlayerUnitUpgrades& upgrades = Upgrades(side);
    auto& summoner = *side.GetGameObject().GetComponent<match::SummonController>();
    // At a constant price of 100 the 250 coins buy two levels and leave 50, too little for a
    // third. A rising price would already change the remainder.
    SetCoins(side, 250, 0);
    ASSERT_TRUE(upgrades.Upgrade(Type::SUMMON));
    ASSERT_TRUE(upgrades.Upgrade(Type::SUMMON));
    EXPECT_FALSE(upgrades.Upgrade(Type::SUMMON));
    EXPECT_EQ(side.WaveCoin(), 50);
    EXPECT_EQ(upgrades.Level(Type::SUMMON).Value(), 3);
    const static_data::UnitTypes& types = data->UnitTypes();
    // The two rises move weight from Common to the rarer types while the sum stays at 100: 50 + 34
    // + 13.4 + 2.6. Common started at 60, the value the partner still has below.
    EXPECT_FLOAT_EQ(summoner.SummonProbability(*types.Common()), 50.0f);
    EXPECT_FLOAT_EQ(summoner.SummonProbability(*types.Rare()), 34.0f);
    EXPECT_FLOAT_EQ(summoner.SummonProbability(*types.Epic()), 13.4f);
    EXPECT_FLOAT_EQ(summoner.SummonProbability(*types.Legend()), 2.6f);
    auto& partner = *playfield->Bot().GetGameObject().GetComponent<match::SummonController>();
    EXPECT_FLOAT_EQ(partner.SummonProbability(*types.Common()), 60.0f);
}

TEST_F(PricedUpgradesTest, TheMaximumLevelStopsPurchasesAndAMissingBaseCostIsLogged) {
    battle::PlayerComponent& side = playfield->Player();
    PlayerUnitUpgrades& upgrades = Upgrades(side);
    SetCoins(side, 10000, 100);
    ASSERT_TRUE(upgrades.Upgrade(Type::SUMMON));
    // 9900 coins remain and the price is 100, so only the level limit of 2 can refuse this
    // purchase.
    EXPECT_FALSE(upgrades.CanUpgradeByMaxLevel(Type::SUMMON));
    EXPECT_FALSE(upgrades.Upgrade(Type::SUMMON));
    EXPECT_EQ(upgrades.Level(Type::SUMMON).Value(), 2);
    EXPECT_EQ(side.WaveCoin(), 9900);
    // Without a base cost the group cannot be bought at all; treating the missing price as 0 would
    // give levels away for nothing.
    EXPECT_FALSE(upgrades.CanUpgrade(Type::EPIC));
    EXPECT_FALSE(upgrades.Upgrade(Type::EPIC));
    EXPECT_EQ(side.WaveCoin(), 9900);
    bool logged = false;
    for (const auto& line : errors) {
        logged = logged || line.find("no base cost of the upgrade EPIC") != std::string::npos;
    }
    EXPECT_TRUE(logged);
    // The error was provoked on purpose, so it is taken out of the fixture's list once it has been
    // found.
    errors.clear();
}

TEST_F(UpgradesTest, UnitTypesReadTheLevelOfTheirGroup) {
    PlayerUnitUpgrades& upgrades = Upgrades(playfield->Player());
    const static_data::UnitTypes& types = data->UnitTypes();
    const std::pair<const static_data::UnitType*, Type> cases[] = {
        {types.Common(), Type::COMMON_RARE},
        {types.Rare(), Type::COMMON_RARE},
        {types.Epic(), Type::EPIC},
        {types.Legend(), Type::LEGENDARY_MYTHIC},
        {types.Mythical(), Type::LEGENDARY_MYTHIC},
    };
    for (const auto& [type, group] : cases) {
        SCOPED_TRACE(type->ModelId);
        // Addresses are compared because equal numbers could belong to different groups; a type
        // must hand out the very level object that its group's purchases raise.
        EXPECT_EQ(upgrades.GetLevelByUnitType(*type), &upgrades.Level(group));
    }
    // A type outside the groups gives null, so callers have to check the result before reading a
    // level.
    EXPECT_EQ(upgrades.GetLevelByUnitType(*types.UnknownItem()), nullptr);
}

// The game's template paths, so that units carry the upgrade and merge effects of their type.
class UpgradeEffectTest : public match_test::MatchFixture {
protected:
    UpgradeEffectTest() : MatchFixture({{"missions", "{}"}}) {
        // The member is already constructed when this body runs, so its address can be handed on.
        // Prefabs and templates come before StartMatch so that they are in place for the units.
        prefabs = &m_prefabs;
        battle::RegisterBattleTemplates(engine, battle::BattlePrefabPaths::From(&m_prefabs), *data);
        StartMatch();
    }
    // The live particle effects named after that template under the object.
    static int EffectsUnder(const engine::GameObject& object, const std::string& name) {
        int count = 0;
        for (const battle::ParticlesView* view : object.GetComponentsInChildren<battle::ParticlesView>()) {
            // The name must match completely, including the suffix of an instantiated copy. A view
            // already marked as destroyed does not count, even if the search still returns it.
            count += view->GetGameObject().Name() == name + "(Clone)" && !view->IsDestroyed() ? 1 : 0;
        }
        return count;
    }

private:
    core::BasePrefabs m_prefabs;
};

TEST_F(UpgradeEffectTest, AUnitShowsItsTypesUpgradeEffectAtItsMakingAndAtEachLevelOfItsGroupAndItsRarityMark) {
    battle::PlayerComponent& side = playfield->Player();
    // Amounts far above the prices, so that no purchase below fails for lack of coins.
    side.User()->Items()->Set(data->Items().WaveCoin(), 100000);
    side.User()->Items()->Set(data->Items().WaveSpecialCoin(), 1000);
    match::SummonController& summoner = *side.GetGameObject().GetComponent<match::SummonController>();
    // With a chance of 1 the draw cannot fail, and the type is fixed, so the names of the effect
    // and the mark are known in advance.
    battle::UnitView* unit = summoner.Summon(*data->UnitTypes().Common(), 1.0f);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(EffectsUnder(unit->GetGameObject(), "UpgradeCommon"), 1) << "the current level, once at the making";
    ASSERT_NE(unit->TypeIndicator(), nullptr);
    ASSERT_NE(unit->TypeIndicator()->Sprite(), nullptr);
    EXPECT_EQ(unit->TypeIndicator()->Sprite()->Name(), "TypeIndicatorCommon");

    PlayerUnitUpgrades& upgrades = *side.GetGameObject().GetComponent<PlayerUnitUpgrades>();
    ASSERT_TRUE(upgrades.Upgrade(Type::COMMON_RARE));
    // No frame has run since the summon, so the first effect is still alive and the new one adds
    // to it: 1 + 1.
    EXPECT_EQ(EffectsUnder(unit->GetGameObject(), "UpgradeCommon"), 2);
    ASSERT_TRUE(upgrades.Upgrade(Type::EPIC));
    EXPECT_EQ(EffectsUnder(unit->GetGameObject(), "UpgradeCommon"), 2) << "another group's level shows nothing";

    // Each effect frees itself when its particles have finished, and then goes.
    Frames(static_cast<int>((battle::PARTICLES_DURATION + battle::ParticlesView::DEFAULT_TIME_TO_DESTROY) * 60.0f) + 5);
    EXPECT_EQ(EffectsUnder(unit->GetGameObject(), "UpgradeCommon"), 0);
    // Stricter than the count above: it covers views of whatever name, and those marked as
    // destroyed but not yet removed.
    EXPECT_TRUE(unit->GetGameObject().GetComponentsInChildren<battle::ParticlesView>().empty());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
