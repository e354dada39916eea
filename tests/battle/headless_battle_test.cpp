#include "battle/game_stats.h"
#include "battle_fixture.h"

namespace {

// A whole battle on the sample data, monsters only, so it runs to its loss. Two runs of one seed must give the same
// events, step for step: either with nothing killing the monsters, or with a seeded stand-in for the units that
// every few frames hits a living monster (some hits critical, which draws from the battle's random source).
struct BattleRun {
    std::vector<std::string> events;
    int lost_at_wave = 0;
    bool lost = false;
};

class SampleBattle : public battle_test::BattleFixture {
public:
    explicit SampleBattle(uint64_t seed) : BattleFixture({}, seed) {}
    void TestBody() override {}
    const std::vector<std::string>& Errors() const { return errors; }
    static constexpr int HIT_EVERY = 15;
    uint64_t seed_for_hits = 5;

    BattleRun Run(bool with_hits) {
        StartBattle(true);
        engine::Random hits(seed_for_hits);
        for (int frame = 0; frame < 60 * 60 * 20 && holder.Get() != nullptr && !playfield->IsFinished(); ++frame) {
            Frames(1);
            const auto& living = playfield->Wave().Monsters();
            if (with_hits && frame % HIT_EVERY == 0 && !living.empty() && !playfield->IsFinished()) {
                battle::DamageData hit;
                hit.Damage = static_cast<float>(hits.Range(20, 120));
                hit.IsCrit = hits.Range(0, 4) == 0;
                hit.IsCurrentPlayer = hits.Range(0, 2) == 0;
                living[static_cast<size_t>(hits.Range(0, static_cast<int>(living.size())))]->Attack(hit);
            }
        }
        BattleRun run;
        run.events = log.Lines();
        run.lost = !server.ends.empty();
        if (run.lost) {
            run.lost_at_wave = server.ends.front()["wave"].get<int>();
        }
        return run;
    }
};

struct RunCase {
    const char* name;
    bool with_hits;
};

class HeadlessBattleTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(HeadlessBattleTest, OneSeedRunsTheSampleBattleToItsLossTheSameWayEveryTime) {
    const bool with_hits = GetParam().with_hits;
    BattleRun first;
    BattleRun second;
    {
        SampleBattle battle(11);
        first = battle.Run(with_hits);
        EXPECT_TRUE(battle.Errors().empty()) << (battle.Errors().empty() ? "" : battle.Errors().front());
    }
    {
        SampleBattle battle(11);
        second = battle.Run(with_hits);
    }
    ASSERT_TRUE(first.lost);
    EXPECT_GT(first.lost_at_wave, 0);
    EXPECT_EQ(first.events.size(), second.events.size());
    EXPECT_EQ(first.events, second.events);
    auto count = [&](const std::string& part) {
        int n = 0;
        for (const auto& line : first.events) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(count(" spawn "), 0);
    EXPECT_EQ(count(" lose at wave "), 1);
    EXPECT_EQ(count(" death ") > 0, with_hits);
    EXPECT_GT(count(" p2 wave_coin "), 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, HeadlessBattleTest,
                         ::testing::Values(RunCase{"MonstersAlone", false}, RunCase{"SeededHits", true}),
                         [](const ::testing::TestParamInfo<RunCase>& run) { return std::string(run.param.name); });

} // namespace
