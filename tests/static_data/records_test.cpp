/*
 * Loads small JSON tables and checks the links between records and the values they compute, such
 * as prices, wave numbers, bonuses and descriptions. Each test creates its TestEnv before loading
 * and replaces just the tables it cares about, while LoadTables supplies defaults such as the
 * items and player levels. Linked records are compared by pointer, since a link leads to the
 * record in the table and not to a copy. Tests of descriptions install localization hooks first
 * and remove them before their texts go away.
 */
#include "foundation/text_formatting.h"
#include "static_data/game_localization.h"
#include "static_data_test_env.h"

#include <gtest/gtest.h>

namespace {

using static_data_test::LoadTables;
using static_data_test::TestEnv;

const char* UNIT_TYPES = R"({"1": {"id": 1, "#id": "Common", "sell": {"id": 5, "cnt": 10}},
 "2": {"id": 2, "#id": "Rare"}, "3": {"id": 3, "#id": "Epic"}, "4": {"id": 4, "#id": "Legend"},
 "5": {"id": 5, "#id": "Mythical"}})";
// unit_12 names type 9, which UNIT_TYPES lacks, and unit_51 needs the same unit twice; both
// oddities are used by the tests below.
const char* UNITS = R"({"11": {"id": 11, "#id": "unit_11", "type": 1, "aspeed": 1.5},
 "12": {"id": 12, "#id": "unit_12", "type": 9, "aspeed": 1},
 "51": {"id": 51, "#id": "unit_51", "type": 5, "need_units": [11, 11, 12]}})";
// The first price is for reaching level 2, so a level's price sits at index level - 2.
const char* COSTS = R"({"1": {"id": 1, "unit": 11, "cost": [[{"id": 1, "cnt": 100}, {"id": 6, "cnt": 10}],
 [{"id": 1, "cnt": 200}], [{"id": 1, "cnt": 300}]]}, "2": {"id": 2, "unit": 12, "cost": [[{"id": 1, "cnt": 100}]]}})";

TEST(UnitRecordsTest, TypesMergeLowerAndCompare) {
    TestEnv env;
    auto data = LoadTables({{"unit_types", UNIT_TYPES}, {"units", UNITS}});
    const auto& types = data->UnitTypes();
    EXPECT_EQ(types.Common()->MergeType(), types.Rare());
    // Epic is the last type that merges; Legend and Mythical have no next step although a higher
    // id follows Legend.
    EXPECT_TRUE(types.Epic()->CanMerge());
    EXPECT_EQ(types.Legend()->MergeType(), nullptr);
    EXPECT_EQ(types.Mythical()->MergeType(), nullptr);
    EXPECT_EQ(types.Common()->GetLowerType(), nullptr);
    // Mythical stands outside the chain in both directions: it has no lower type either.
    EXPECT_EQ(types.Mythical()->GetLowerType(), nullptr);
    EXPECT_EQ(types.Rare()->GetLowerType(), types.Common());
    EXPECT_TRUE(types.Rare()->BetterThan(*types.Common()));
    // The comparison is strict, so a type is not better than itself.
    EXPECT_FALSE(types.Common()->BetterThan(*types.Common()));
    EXPECT_TRUE(types.Common()->BetterThan(*types.UnknownItem()));
    // A type id without a record gives the unknown type, not null, so callers can use the result
    // directly.
    EXPECT_EQ(data->Units()["unit_12"]->GetUnitType(), types.UnknownItem());
    EXPECT_EQ(types.Common()->SellReward->GetItem(), data->Items().WaveCoin());
}

TEST(UnitRecordsTest, RecipesLevelPricesAndCards) {
    TestEnv env;
    auto data = LoadTables({{"unit_types", UNIT_TYPES}, {"units", UNITS}, {"unit_level_cost", COSTS}});
    const auto* unit = data->Units()[11];
    const auto* mythic = data->Units()[51];
    ASSERT_EQ(mythic->NeedUnits().size(), 3u);
    // The recipe keeps its repeats and their order; joining equal units would lose how many are
    // needed.
    EXPECT_EQ(mythic->NeedUnits()[0], unit);
    EXPECT_EQ(mythic->NeedUnits()[1], unit);
    EXPECT_TRUE(unit->NeedUnits().empty());
    ASSERT_NE(unit->GetLevelCost(2), nullptr);
    // Level 4 reads index 2, the 300 entry; level 5 would be index 3, past the end, and gives
    // null.
    EXPECT_EQ(unit->GetLevelCost(4)->front().Count, 300);
    EXPECT_EQ(unit->GetLevelCost(5), nullptr);
    // The link works both ways: the unit finds its card by name, and the card leads back to the
    // same unit below.
    EXPECT_EQ(unit->Card(), data->Items()["card_11"]);
    EXPECT_TRUE(unit->CanSummonByUser());
    EXPECT_FALSE(data->Units()[12]->CanSummonByUser());
    EXPECT_FALSE(mythic->CanSummonByUser());
    EXPECT_EQ(unit->TemplatePath(), "Units/unit_11");
    EXPECT_EQ(data->Items()["card_11"]->GetUnit(), unit);
}

TEST(WaveRecordsTest, NumbersAndTutorialWaves) {
    TestEnv env;
    auto data = LoadTables({{"waves", R"({"1": {"id": 1, "delay": 30, "road_reward": {"id": 1, "cnt": 5},
 "bonus_card": [{"type": 3}], "monster_drop": [{"id": 5, "cnt": 2}]}, "2": {"id": 2, "delay": 31},
 "3": {"id": 3, "delay": 32}, "10": {"id": 10, "delay": 33}, "11": {"id": 11, "delay": 34},
 "12": {"id": 12, "delay": 35}})"}});
    // The number is the id minus one, but at least 1: ids 1 and 2 both give 1, and id 10 gives 9.
    const std::vector<std::pair<int, int>> numbers = {{1, 1}, {2, 1}, {3, 2}, {10, 9}};
    for (auto [id, number] : numbers) {
        EXPECT_EQ(data->Waves()[id]->Number(), number) << id;
    }
    auto tutor = data->Waves().GetTutorWaves();
    // Six waves are loaded, yet the tutorial takes just the first four.
    ASSERT_EQ(tutor.size(), 4u);
    EXPECT_FLOAT_EQ(tutor[0].NextDelay, 30.0f);
    for (std::size_t i = 1; i < 4; ++i) {
        // The first tutorial wave keeps its own delay, the others get 13 in place of 31, 32 and
        // 33.
        EXPECT_FLOAT_EQ(tutor[i].NextDelay, 13.0f);
    }
    // The tutorial waves are changed copies; the wave in the table must keep its delay for normal
    // play.
    EXPECT_FLOAT_EQ(data->Waves()[2]->NextDelay, 31.0f);
    // Wave 1 has a bonus card, a road reward and a drop in its JSON; the tutorial copy retains the
    // drop alone.
    EXPECT_TRUE(tutor[0].BonusUnits.empty());
    EXPECT_FALSE(tutor[0].RoadReward.has_value());
    ASSERT_EQ(tutor[0].DropOnDeath.size(), 1u);
    EXPECT_EQ(tutor[0].DropOnDeath[0].Count, 2);

    auto two = LoadTables({{"waves", R"({"1": {"id": 1, "delay": 30}, "2": {"id": 2, "delay": 31}})"}});
    auto short_list = two->Waves().GetTutorWaves();
    // With fewer than four waves the list is simply shorter.
    ASSERT_EQ(short_list.size(), 2u);
    EXPECT_FLOAT_EQ(short_list[0].NextDelay, 30.0f);
    EXPECT_FLOAT_EQ(short_list[1].NextDelay, 13.0f);
}

TEST(WaveRecordsTest, BossZeroHasNoBossAndLogsNothing) {
    TestEnv env;
    auto data = LoadTables({{"monsters", R"({"4": {"id": 4, "#id": "m4", "hp": 100, "php": 20, "prefab": "orc",
 "reward": {"id": 3, "cnt": 1}}})"},
                            {"waves", R"({"1": {"id": 1, "mnstr": 4, "boss": 0, "lvl": 3}})"}});
    // Cleared after loading, so the check below sees just what the boss lookup logs. Boss 0 means
    // no boss and must not be reported as a missing record.
    env.logs.clear();
    const auto* wave = data->Waves()[1];
    EXPECT_EQ(wave->GetBoss(), nullptr);
    EXPECT_TRUE(env.logs.empty());
    ASSERT_NE(wave->GetMonster(), nullptr);
    // 100 + 3 * 20 = 160: the per-level health counts the first level as well.
    EXPECT_FLOAT_EQ(wave->GetMonster()->HPAtLevel(wave->Level), 160.0f);
    EXPECT_EQ(wave->MonsterTemplatePath(), "Monsters/orc");
    EXPECT_EQ(wave->GetMonster()->Reward->GetItem(), data->Items().Scroll());
}

TEST(ArtifactRecordsTest, LevelCostsBonusAndDescription) {
    TestEnv env;
    static_data::GameLocalization texts;
    texts.Load({{"artifact_desc_3", "Bonus @1"}});
    // Desc takes its text from the shared helper, so the hooks have to be in place before it is
    // called.
    texts.InstallHooks();
    auto data = LoadTables({{"artifacts", R"({"3": {"id": 3, "#id": "artifact_3", "bonus": 10, "upgrade_bonus": 2,
 "cost": [[{"id": 1, "cnt": 10}, {"id": 7, "cnt": 1}], [{"id": 1, "cnt": 20}], [{"id": 1, "cnt": 30}]]}})"}});
    const auto* artifact = data->Artifacts()["artifact_3"];
    // Level 1 shares the price of level 2, the first entry. Level 4 reads the third entry, and
    // level 5 has none.
    EXPECT_EQ(artifact->GetLevelCost(1), artifact->GetPriceByLevel(2));
    EXPECT_EQ(artifact->GetLevelCost(2), artifact->GetPriceByLevel(2));
    EXPECT_EQ(artifact->GetLevelCost(4)->front().Count, 30);
    EXPECT_EQ(artifact->GetLevelCost(5), nullptr);
    EXPECT_FLOAT_EQ(artifact->GetBonus(1), 10.0f);
    // The upgrade bonus starts at level 2, unlike monster health: 10 + (4 - 1) * 2 = 16.
    EXPECT_FLOAT_EQ(artifact->GetBonus(4), 16.0f);
    EXPECT_EQ(artifact->Card(), data->Items().Mythic());
    // The increase shown is the one GetBonus adds at that level: (4 - 1) * 2.
    EXPECT_EQ(artifact->Desc(4), "Bonus 10<color=#00ff00>(+6)</color>");
    texts.UninstallHooks();
}

TEST(PlayerLevelsTest, ByExpAndNeighbours) {
    TestEnv env;
    auto data = LoadTables({});
    const auto& levels = data->PlayerLevels();
    EXPECT_EQ(levels.GetByExp(0)->Id, 1);
    EXPECT_EQ(levels.GetByExp(100)->Id, 2);
    EXPECT_EQ(levels.GetByExp(1000)->Id, 3);
    // Asking for the level after the highest is a normal question, so it must return null without
    // logging.
    env.logs.clear();
    EXPECT_EQ(levels.HighestLevel()->NextLevel(), nullptr);
    EXPECT_EQ(levels[2]->PrevLevel(), levels[1]);
    EXPECT_TRUE(env.logs.empty());
}

TEST(PlayerLevelsTest, EmptyOrMissingLevelsFailWithAClearError) {
    TestEnv env;
    // Two ways to have no levels: a table that is present but empty, and one that was never filled
    // in.
    for (const char* text : {"{}", ""}) {
        SCOPED_TRACE(text);
        try {
            if (*text == '\0') {
                static_data::StaticDataResponse response;
                // Filled by hand, because LoadTables would supply default levels and hide the
                // missing table.
                response.Files.ItemsJson =
                    static_data::ReadRecordTable<static_data::Item>(static_data_test::ITEMS_JSON);
                static_data::StaticData data;
                data.Load(std::move(response));
            } else {
                LoadTables({{"user_levels", text}});
            }
            // Records the failure without throwing, so the catch below cannot swallow it.
            ADD_FAILURE() << "the load should fail";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("user_levels"), std::string::npos);
        }
    }
}

TEST(BankRecordsTest, IdsComeFromMemberNamesAndPrefixFromSettings) {
    TestEnv env;
    auto data = LoadTables(
        {{"bank", R"({"7": {"id": 3}, "8": {"id": 8, "prefix": "pk_"}})"}, {"sett", R"({"iap_prefix": "shop_"})"}});
    // The member name 7 replaces the id 3 written inside the record, which is why looking up 3
    // finds nothing.
    EXPECT_EQ(data->Bank()[7]->Id, 7);
    EXPECT_EQ(data->Bank()[7]->ProductId(), "shop_7");
    // A prefix in the record itself wins over the one from the settings.
    EXPECT_EQ(data->Bank()[8]->ProductId(), "pk_8");
    EXPECT_EQ(data->Bank()[3], nullptr);
}

TEST(SkillRecordsTest, DescriptionsAndSortedTracks) {
    TestEnv env;
    static_data::GameLocalization texts;
    texts.Load({{"skill_desc_1", "Hit {Damage} for {1}, {0} again"},
                {"Physical", "physical"},
                {"SkillChance_upgrade_desc", "chance @1"},
                {"AttackSpeed_upgrade_desc", "speed @1"}});
    texts.InstallHooks();
    auto data =
        LoadTables({{"skill_parameters", R"({"1": {"id": 1, "#id": "Damage"}, "2": {"id": 2, "#id": "Duration"},
 "3": {"id": 3, "#id": "Chance"}})"},
                    {"skills", R"({"1": {"id": 1, "dt": 1, "param": [{"type": 1, "val": 150},
 {"type": 2, "val": 3}]}})"},
                    {"upgrade_types", R"({"1": {"id": 1, "#id": "SkillChance"}, "2": {"id": 2, "#id": "AttackSpeed"},
 "3": {"id": 3, "#id": "AttackDamage"}})"},
                    {"unit_upgrades", R"({"1": {"id": 1, "#id": "u", "unit": 11, "upgrade": [
 {"type": 1, "level": 5, "param": 5}, {"type": 2, "level": 1, "param": 5}, {"type": 3, "level": 3,
 "skill": {"id": 1, "type": 1, "val": 1}}]}})"}});
    const auto* skill = data->Skills()[1];
    const std::string damage = "<color=#FFE400>150% physical</color>";
    // Built with the same formatter the game uses, so this test checks where the time goes and not
    // how it is written.
    const std::string duration = "<color=#FFE400>" + foundation::TextFormatting::GetCharNumericTime(3.0f) + "</color>";
    // Placeholders work by parameter name or by position from 0, so {Damage} and {0} give the same
    // text and {1} is the duration.
    EXPECT_EQ(skill->Desc(), "Hit " + damage + " for " + duration + ", " + damage + " again");
    const auto& track = data->UnitUpgrades()["u"]->All;
    ASSERT_EQ(track.size(), 3u);
    // The JSON lists levels 5, 1 and 3; loading sorts them, so code may walk the track upwards.
    EXPECT_EQ(track[0].Level, 1);
    EXPECT_EQ(track[1].Level, 3);
    EXPECT_EQ(track[2].Level, 5);
    // The form of the value depends on the upgrade type: attack speed shows a signed percentage,
    // skill chance the bare number.
    EXPECT_EQ(track[0].Desc(), "speed <color=#FFE400>+5%</color>");
    EXPECT_EQ(track[2].Desc(), "chance <color=#FFE400>5</color>");
    EXPECT_EQ(track[1].Desc(), "Unknown desc");
    texts.UninstallHooks();
}

} // namespace
