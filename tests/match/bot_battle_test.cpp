/*
 * Plays whole battles with a bot on each side and checks that they stay consistent and can be
 * repeated. Run() installs the match rules, builds the playfield with a second user as partner and
 * steps frames until the runner stops or the game time runs out. The test compares the results by
 * seed.
 */
#include "battle/battle_fixture.h"
#include "match/bot_battle_runner.h"
#include "match/bot_controller.h"
#include "match/match_rules.h"

#include <cmath>

namespace {

// A whole battle on the sample data with a bot on each side, through the battle's windows, to its loss or a cap.
class BotBattle : public battle_test::BattleFixture {
public:
    explicit BotBattle(uint64_t seed) : BattleFixture({}, seed) {}
    // A Google Test fixture is abstract until it has a TestBody(); the empty one lets the test
    // create battles as plain objects.
    void TestBody() override {}

    struct Result {
        match::BotBattleRunner::Summary summary;
        std::uint64_t hash = 0;
        std::string broken;
        std::vector<std::string> errors;
    };

    Result Run(double max_game_seconds) {
        battle::BattleContext context = Context(true);
        rules.Install(context.hooks);
        engine::GameObject* object = engine.Instantiate(battle::BattlePrefabPaths{}.playfield);
        playfield = object->GetComponent<battle::PlayfieldView>();
        auto partner = std::make_unique<player::UserData>(players, "42");
        partner->Init();
        // Taken before the move, which leaves the pointer null; the user object itself stays where
        // it is.
        player::UserData& coop = *partner;
        playfield->AdoptPartner(std::move(partner));
        playfield->Init(context, coop);
        holder.Set(playfield);
        Result result;
        {
            match::BotBattleRunner runner(*playfield, &log);
            windows->OnBossRewardChoice = [&runner, this](const static_data::Wave::BonusType& bonus) {
                (void)runner;
                if (auto* bot = playfield->Player().GetGameObject().GetComponent<match::BotController>()) {
                    bot->GetBossReward({bonus});
                }
            };
            while (runner.AfterFrame() && playfield->Now() < max_game_seconds) {
                Frames(1);
                // Keeps the first breach, as later ones may only follow from it.
                if (result.broken.empty()) {
                    result.broken = runner.CheckInvariants();
                }
            }
            result.summary = runner.GetSummary();
            result.hash = runner.LogHash();
            // The handler captures the runner by reference, so it is removed before the runner's
            // block ends.
            windows->OnBossRewardChoice = nullptr;
        }
        result.errors = errors;
        return result;
    }

    match::MatchRules rules;
};

TEST(BotBattleTest, SeededBotBattlesKeepTheirInvariantsAndRepeatExactly) {
    std::vector<BotBattle::Result> runs;
    for (uint64_t seed : {3u, 4u, 3u}) {
        SCOPED_TRACE(seed);
        BotBattle battle(seed);
        runs.push_back(battle.Run(20.0 * 60.0));
        const BotBattle::Result& run = runs.back();
        EXPECT_EQ(run.broken, "");
        EXPECT_TRUE(run.errors.empty()) << (run.errors.empty() ? "" : run.errors.front());
        EXPECT_GT(run.summary.player.summons, 0);
        EXPECT_GT(run.summary.partner.summons, 0);
        EXPECT_GT(run.summary.player.damage, 0.0f);
        EXPECT_GT(run.summary.monsters_killed, 0);
        EXPECT_TRUE(std::isfinite(run.summary.partner.damage));
    }
    // Runs 0 and 2 share seed 3 and must match exactly. Run 1 has seed 4, and its different hash
    // shows that the seed matters.
    EXPECT_EQ(runs[0].hash, runs[2].hash);
    EXPECT_EQ(runs[0].summary.frames, runs[2].summary.frames);
    EXPECT_EQ(runs[0].summary.player.summons, runs[2].summary.player.summons);
    EXPECT_EQ(runs[0].summary.wave, runs[2].summary.wave);
    EXPECT_NE(runs[0].hash, runs[1].hash);
}

} // namespace
