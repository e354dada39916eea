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
    std::ifstream file(std::filesystem::path(BRANTHOLM_SOURCE_DIR) / "data" / "grp_0" / "sett.json");
    std::stringstream text;
    text << file.rdbuf();
    engine::json::Json settings = engine::json::Json::parse(text.str());
    for (const auto& [key, value] : patch.items()) {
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
    explicit UpgradesTest(const engine::json::Json& patch = engine::json::Json::object())
        : MatchFixture(SettingsWith(patch)) {
        StartMatch();
    }

    PlayerUnitUpgrades& Upgrades(battle::PlayerComponent& side) const {
        return *side.GetGameObject().GetComponent<PlayerUnitUpgrades>();
    }
    void SetCoins(battle::PlayerComponent& side, int64_t coins, int64_t special) const {
        side.User()->Items()->Set(data->Items().WaveCoin(), coins);
        side.User()->Items()->Set(data->Items().WaveSpecialCoin(), special);
    }
};

class PricedUpgradesTest : public UpgradesTest {
protected:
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
    EXPECT_EQ(paid, (std::vector<int64_t>{50, 75, 100}));
    EXPECT_EQ(upgrades.Level(Type::COMMON_RARE).Value(), 4);
    EXPECT_EQ(upgrades.GetNeedCoinsToUpgrade(Type::COMMON_RARE), 125);
    EXPECT_EQ(side.WaveSpecialCoin(), 7);
    EXPECT_EQ(playfield->Stats().Player.Upgrades["COMMON_RARE"], 4);
    EXPECT_EQ(playfield->Stats().Bot.Upgrades["COMMON_RARE"], 1);
    EXPECT_EQ(Upgrades(playfield->Bot()).Level(Type::COMMON_RARE).Value(), 1);
}

TEST_F(PricedUpgradesTest, AnUnaffordableOrMaximalUpgradeChangesNothing) {
    battle::PlayerComponent& side = playfield->Player();
    PlayerUnitUpgrades& upgrades = Upgrades(side);
    SetCoins(side, 49, 0);
    EXPECT_FALSE(upgrades.Upgrade(Type::COMMON_RARE));
    EXPECT_EQ(side.WaveCoin(), 49);
    EXPECT_EQ(upgrades.Level(Type::COMMON_RARE).Value(), 1);
}

TEST_F(UpgradesTest, TheLegendGroupPaysInSpecialCoinsOnly) {
    battle::PlayerComponent& side = playfield->Player();
    PlayerUnitUpgrades& upgrades = Upgrades(side);
    SetCoins(side, 1000, 1);
    EXPECT_FALSE(upgrades.CanUpgrade(Type::LEGENDARY_MYTHIC));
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
    SetCoins(side, 250, 0);
    ASSERT_TRUE(upgrades.Upgrade(Type::SUMMON));
    ASSERT_TRUE(upgrades.Upgrade(Type::SUMMON));
    EXPECT_FALSE(upgrades.Upgrade(Type::SUMMON));
    EXPECT_EQ(side.WaveCoin(), 50);
    EXPECT_EQ(upgrades.Level(Type::SUMMON).Value(), 3);
    const static_data::UnitTypes& types = data->UnitTypes();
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
    EXPECT_FALSE(upgrades.CanUpgradeByMaxLevel(Type::SUMMON));
    EXPECT_FALSE(upgrades.Upgrade(Type::SUMMON));
    EXPECT_EQ(upgrades.Level(Type::SUMMON).Value(), 2);
    EXPECT_EQ(side.WaveCoin(), 9900);
    EXPECT_FALSE(upgrades.CanUpgrade(Type::EPIC));
    EXPECT_FALSE(upgrades.Upgrade(Type::EPIC));
    EXPECT_EQ(side.WaveCoin(), 9900);
    bool logged = false;
    for (const auto& line : errors) {
        logged = logged || line.find("no base cost of the upgrade EPIC") != std::string::npos;
    }
    EXPECT_TRUE(logged);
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
        EXPECT_EQ(upgrades.GetLevelByUnitType(*type), &upgrades.Level(group));
    }
    EXPECT_EQ(upgrades.GetLevelByUnitType(*types.UnknownItem()), nullptr);
}

} // namespace
