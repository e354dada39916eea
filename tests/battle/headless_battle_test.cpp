#include "battle/game_stats.h"
#include "battle_fixture.h"

namespace {

// A whole battle on the sample data, monsters only: nothing kills them, so it runs to its loss. Two runs of one
// seed must give the same events, step for step.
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

    BattleRun Run() {
        StartBattle(true);
        for (int frame = 0; frame < 60 * 60 * 20 && holder.Get() != nullptr && !playfield->IsFinished(); ++frame) {
            Frames(1);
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

TEST(HeadlessBattleTest, MonstersAloneRunTheSampleBattleToItsLossTheSameWayEveryTime) {
    BattleRun first;
    BattleRun second;
    {
        SampleBattle battle(11);
        first = battle.Run();
        EXPECT_TRUE(battle.Errors().empty()) << (battle.Errors().empty() ? "" : battle.Errors().front());
    }
    {
        SampleBattle battle(11);
        second = battle.Run();
    }
    ASSERT_TRUE(first.lost);
    EXPECT_GT(first.lost_at_wave, 0);
    EXPECT_EQ(first.events.size(), second.events.size());
    EXPECT_EQ(first.events, second.events);
    bool spawned = false;
    bool lost = false;
    for (const auto& line : first.events) {
        spawned = spawned || line.find(" spawn ") != std::string::npos;
        lost = lost || line.find(" lose at wave ") != std::string::npos;
    }
    EXPECT_TRUE(spawned);
    EXPECT_TRUE(lost);
}

} // namespace
